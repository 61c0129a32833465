// The natives of com.dalvoro.qmFramework.iab.Java2CppJni that the billing service calls
// (onAlertFinished lives with the alerts). Each runs on the Java half's thread and only hands
// its answer to the job that waits for it; nothing here touches the game's objects.
#include <jni.h>

#include <json/reader.h>
#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/network/GameServerHelper.h"
#include "Classes/platform/JniStrings.h"
#include "Classes/store/billing/CommonIAPHelper.h"
#include "Classes/store/billing/ListProductRunnable.h"
#include "Classes/store/billing/PurchaseRunnable.h"
#include "Classes/store/billing/ResumePurchaseRunnable.h"
#include "QMFoundation/QMThread/GLDispatcher.h"
#include "QMFoundation/QMThread/GLFunctionTask.h"
#include "engine/platform/Console.h"

namespace {

// Copies a Java string array into a vector of the same length and order;
// ListProductRunnable::parseProducts relies on this, as it pairs ids and details by index. A null
// array gives an empty vector, so an answer without data can still be delivered.
std::vector<std::string> toStrings(JNIEnv* env, jobjectArray array) {
  std::vector<std::string> out;
  if (env == nullptr || array == nullptr) return out;
  const jsize n = env->GetArrayLength(array);
  out.reserve(static_cast<std::size_t>(n));
  for (jsize i = 0; i < n; ++i) {
    auto item = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    out.push_back(jstring2stringold(env, item));
    // Freed on each pass because references made inside a native otherwise last until it returns:
    // a list of 200 entries would hold 200 at once.
    env->DeleteLocalRef(item);
  }
  return out;
}

// Purchase data carries the purchase token and a signature vouches for it: neither is
// logged, only the order id the player may quote.
std::string orderIdOf(const std::string& purchaseData) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value v;
  // isObject is tested before the member is read, since jsoncpp's operator[] with a key does not
  // accept an array or a number. Empty data gives an empty id, while unreadable text or a missing
  // orderId gives "?", so the log tells the two apart.
  if (!reader->parse(purchaseData.data(), purchaseData.data() + purchaseData.size(), &v, nullptr) ||
      !v.isObject() || !v["orderId"].isString())
    return purchaseData.empty() ? "" : "?";
  return v["orderId"].asString();
}

}  // namespace

extern "C" {

// The exported name spells out the Java package, class and method, which is how JNI finds the
// native, so both sides must be renamed together. The strings are copied before deliver, so the
// job holds no Java references.
JNIEXPORT void JNICALL Java_com_dalvoro_qmFramework_iab_Java2CppJni_onListProductFinished(
    JNIEnv* env, jclass, jint resultCode, jobjectArray productIds, jobjectArray productDetails) {
  ListProductRunnable::deliver(static_cast<int>(resultCode), toStrings(env, productIds), toStrings(env, productDetails));
}

JNIEXPORT void JNICALL Java_com_dalvoro_qmFramework_iab_Java2CppJni_onPurchaseFinished(JNIEnv* env, jclass,
                                                                                      jint resultCode,
                                                                                      jstring purchaseData,
                                                                                      jstring signature) {
  std::string data = jstring2stringold(env, purchaseData);
  std::string sig = jstring2stringold(env, signature);
  // Logged before the strings are moved into deliver. The temporary from orderIdOf lives until the
  // log call ends, so its c_str() stays valid.
  engine::Console::log("Java2CppJni::onPurchaseFinished; iResultCode=%d, orderId=%s, signed=%s",
                       static_cast<int>(resultCode), orderIdOf(data).c_str(), sig.empty() ? "no" : "yes");
  PurchaseRunnable::deliver(static_cast<int>(resultCode), std::move(data), std::move(sig));
}

JNIEXPORT void JNICALL Java_com_dalvoro_qmFramework_iab_Java2CppJni_onListPurchasedFinished(
    JNIEnv* env, jclass, jint resultCode, jobjectArray purchaseData, jobjectArray signatures) {
  // Kept in a variable so that its size can be logged before the move.
  std::vector<std::string> data = toStrings(env, purchaseData);
  engine::Console::log("Java2CppJni::onListPurchasedFinished; iResultCode=%d, size=%d", static_cast<int>(resultCode),
                       static_cast<int>(data.size()));
  ResumePurchaseRunnable::deliver(static_cast<int>(resultCode), std::move(data), toStrings(env, signatures));
}

JNIEXPORT void JNICALL Java_com_dalvoro_qmFramework_iab_Java2CppJni_onConsumeFinished(JNIEnv* env, jclass,
                                                                                     jint resultCode,
                                                                                     jstring purchaseData) {
  std::string data = jstring2stringold(env, purchaseData);
  engine::Console::log("Java2CppJni::onConsumeFinished; iResultCode=%d, orderId=%s", static_cast<int>(resultCode),
                       orderIdOf(data).c_str());
  // The answer is stored under the purchase text: with purchases A and B waiting, an answer for A
  // wakes both, but only A's wait ends. Java must return the text unchanged, or that wait runs to
  // its time-out.
  CommonIAPHelper::getSingleton()->onConsumeFinished(static_cast<int>(resultCode), data);
}

JNIEXPORT void JNICALL Java_com_dalvoro_qmFramework_iab_Java2CppJni_submitRefUri(JNIEnv* env, jclass, jstring uri) {
  // The jstring is valid only during this call, while the task runs later, so the lambda captures
  // a C++ copy by value.
  std::string text = jstring2stringold(env, uri);
  // The server client belongs to the main thread.
  qmthread::GLDispatcher::sharedGLDispatcher()->AddTask(
      qmthread::GLFunctionTask::make([text] { GameServerHelper::getInstance()->submitRefUri(text); }));
}

// Uses no Java object or game state; an input of 1 comes back as 112.
JNIEXPORT jint JNICALL Java_com_dalvoro_qmFramework_iab_Java2CppJni_test(JNIEnv*, jclass, jint value) {
  return value + 111;
}

}  // extern "C"
