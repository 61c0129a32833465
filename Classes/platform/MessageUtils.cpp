/*
 * Turns each request into one static void call on a Java class, through JavaCall.
 */
#include "Classes/platform/MessageUtils.h"

#include "QMFoundation/QMJavaBridge/JavaCall.h"

namespace {
// JNI form of the class name: slashes instead of dots.
const char* const kCommunicationController =
    "com/dalvoro/qmFramework/communication/CommunicationController";
}

void MessageUtils::sendEmail(const std::string& subject, const std::string& body,
                             const std::string& recipient) {
    // The signature names one String per argument, in the order passed; change both together.
    JavaCall::callStaticVoid(&EngineJavaAccess::getStaticMethodInfo, kCommunicationController,
                             "SendEmail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                             subject, body, recipient);
}

void MessageUtils::sendSms(const std::string& text) {
    JavaCall::callStaticVoid(&EngineJavaAccess::getStaticMethodInfo, kCommunicationController,
                             "SendSms", "(Ljava/lang/String;)V", text);
}
