/*
 * Passes the billing jobs' requests to Java by calling void methods on the bridge object. The
 * public functions differ only in method name, JNI signature and the lambda that builds the Java
 * arguments; callBridge does the lookup, exception handling and clean-up around them. The lambda
 * runs before callBridge returns, so it can capture the caller's strings by reference. A false
 * result tells the job not to wait.
 */
#include "Classes/store/billing/Cpp2JavaJni.h"

#include <jni.h>

#include <functional>

#include "QMFoundation/QMJavaBridge/EngineJavaAccess.h"
#include "QMFoundation/QMJavaBridge/TaskJavaBridge.h"
#include "engine/platform/Console.h"

namespace {

// Attach, find the method on the object's class, run `call` inside a local frame, detach.
bool callBridge(TaskJavaBridge* bridge, const char* method, const char* signature,
                const std::function<void(JNIEnv*, jobject, jmethodID)>& call) {
  // The calling thread's own environment: the price, purchase and resume jobs share the
  // bridge and may call it at once, so the one the bridge remembers may be another thread's.
  JNIEnv* env = nullptr;
  if (bridge == nullptr || bridge->getObject() == nullptr || !EngineJavaAccess::getEnv(&env)) {
    engine::Console::log("Cpp2JavaJni::%s; no billing bridge", method);
    return false;
  }
  bool called = false;
  if (env->PushLocalFrame(16) == 0) {
    // The class is taken from the object, because FindClass on a thread attached from native code
    // sees only the system class loader, not the app's classes.
    jclass cls = env->GetObjectClass(bridge->getObject());
    jmethodID id = cls != nullptr ? env->GetMethodID(cls, method, signature) : nullptr;
    if (id != nullptr) {
      call(env, bridge->getObject(), id);
      called = !EngineJavaAccess::clearException(env);
    } else {
      // A failed GetMethodID leaves an exception pending, which must be cleared before further JNI
      // calls on this thread.
      EngineJavaAccess::clearException(env);
      engine::Console::log("Cpp2JavaJni::%s; method not found", method);
    }
    env->PopLocalFrame(nullptr);
  } else {
    EngineJavaAccess::clearException(env);
  }
  bridge->DetachJVMThread();
  return called;
}

}  // namespace

bool Cpp2JavaJni::listProduct(TaskJavaBridge* bridge, const std::vector<std::string>& productIds) {
  return callBridge(bridge, "listProduct", "([Ljava/lang/String;)V", [&](JNIEnv* env, jobject o, jmethodID m) {
    jclass stringClass = env->FindClass("java/lang/String");
    // A failed lookup or allocation leaves a Java exception pending, so this bare return still
    // makes callBridge return false.
    if (stringClass == nullptr) return;
    jobjectArray ids = env->NewObjectArray(static_cast<jsize>(productIds.size()), stringClass, nullptr);
    if (ids == nullptr) return;
    for (std::size_t i = 0; i < productIds.size(); ++i) {
      jstring id = EngineJavaAccess::newString(env, productIds[i]);
      env->SetObjectArrayElement(ids, static_cast<jsize>(i), id);
      // The frame reserves room for 16 references, so a long id list must free each string once
      // the array holds it.
      env->DeleteLocalRef(id);
    }
    env->CallVoidMethod(o, m, ids);
  });
}

bool Cpp2JavaJni::purchase(TaskJavaBridge* bridge, const std::string& productId, const std::string& payload) {
  return callBridge(bridge, "purchase", "(Ljava/lang/String;Ljava/lang/String;)V",
                    [&](JNIEnv* env, jobject o, jmethodID m) {
                      env->CallVoidMethod(o, m, EngineJavaAccess::newString(env, productId),
                                          EngineJavaAccess::newString(env, payload));
                    });
}

bool Cpp2JavaJni::listPurchased(TaskJavaBridge* bridge) {
  return callBridge(bridge, "listPurchased", "()V",
                    [](JNIEnv* env, jobject o, jmethodID m) { env->CallVoidMethod(o, m); });
}

// The whole purchase text is sent, since CommonIAPHelper::consumePurchase waits for an answer
// filed under exactly this text.
bool Cpp2JavaJni::consume(TaskJavaBridge* bridge, const std::string& purchaseData) {
  return callBridge(bridge, "consume", "(Ljava/lang/String;)V", [&](JNIEnv* env, jobject o, jmethodID m) {
    env->CallVoidMethod(o, m, EngineJavaAccess::newString(env, purchaseData));
  });
}
