/*
 * Obtains a Java object, either from the bridge class or from the caller, and holds it as a global
 * reference until destruction. If a step of construction fails, the object stays null, so users
 * have to test getObject().
 */
#include "QMFoundation/QMJavaBridge/TaskJavaBridge.h"

#include "QMFoundation/QMJavaBridge/EngineJavaAccess.h"
#include "QMFoundation/QMLogger/QMLog.h"

TaskJavaBridge::TaskJavaBridge() : vm_(EngineJavaAccess::getJavaVM()) {
    JNIEnv* env = nullptr;
    if (!EngineJavaAccess::getEnv(&env)) {
        QMLOG("TaskJavaBridge", "TaskJavaBridge", "Fail to get Env");
        return;
    }
    env_ = env;
    JavaMethodInfo mi;
    if (!EngineJavaAccess::getStaticMethodInfo(mi, kBridgeClass, "getCpp2JavaObject",
                                               "()Ljava/lang/Object;")) {
        return;
    }
    jobject local = env->CallStaticObjectMethod(mi.classID, mi.methodID);
    // This look-up goes by name, so the class is a local reference to be dropped here; deleting it
    // is permitted even while an exception is pending.
    env->DeleteLocalRef(mi.classID);
    if (EngineJavaAccess::clearException(env) || local == nullptr) return;
    object_ = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
}

TaskJavaBridge::TaskJavaBridge(JavaVM* vm, jobject object) : vm_(vm) {
    JNIEnv* env = nullptr;
    if (object != nullptr && EngineJavaAccess::getEnv(&env)) {
        env_ = env;
        object_ = env->NewGlobalRef(object);
    }
}

TaskJavaBridge::~TaskJavaBridge() {
    JNIEnv* env = nullptr;
    // The environment is fetched anew because one belongs to a single thread, and the holder may
    // be destroyed on another.
    if (object_ != nullptr && EngineJavaAccess::getEnv(&env)) env->DeleteGlobalRef(object_);
}

bool TaskJavaBridge::AttachJVMThread() {
    JNIEnv* env = nullptr;
    if (!EngineJavaAccess::getEnv(&env)) return false;
    env_ = env;
    return true;
}

int TaskJavaBridge::DetachJVMThread() {
    QMLOG("TaskJavaBridge", "DetachJVMThread", "DetachCurrentThread");
    if (vm_ == nullptr) return -1;
    return vm_->DetachCurrentThread();
}
