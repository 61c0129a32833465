/*
 * Passes analytics calls on to static methods of one Java class. Each function names the Java
 * method and its JNI signature, then gives the arguments in the order of that signature.
 */
#include "Classes/tracking/GAHelper.h"

#include "QMFoundation/QMJavaBridge/EngineJavaAccess.h"
#include "QMFoundation/QMJavaBridge/JavaCall.h"

namespace {

// JNI class names are written with slashes instead of dots.
const char* const kGaController = "com/dalvoro/qmFramework/ga/GaController";

}  // namespace

void GAHelper::trackView(const std::string& name) {
  JavaCall::callStaticVoid(&EngineJavaAccess::getStaticMethodInfo, kGaController, "trackView",
                           "(Ljava/lang/String;)V", name);
}

// The Java method is called trackEvent. Its signature takes three strings and an int (I), and
// returns nothing (V).
void GAHelper::trackAction(const std::string& category, const std::string& action, const std::string& label,
                           int value) {
  JavaCall::callStaticVoid(&EngineJavaAccess::getStaticMethodInfo, kGaController, "trackEvent",
                           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", category, action, label,
                           value);
}

// The J in fourth place is a Java long, matching the 64-bit priceMicros; changing a parameter's
// type or place means changing the signature too.
void GAHelper::trackTransaction(const std::string& transactionId, const std::string& productId,
                                const std::string& productName, long long priceMicros, const std::string& category,
                                int quantity) {
  JavaCall::callStaticVoid(&EngineJavaAccess::getStaticMethodInfo, kGaController, "trackTransaction",
                           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;JLjava/lang/String;I)V",
                           transactionId, productId, productName, priceMicros, category, quantity);
}
