/*
 * Keeps global references to Java classes, and on request one object per class, under the class
 * path, and resolves method ids against them. AddJClass fills the two maps; the getters and
 * look-ups only read them. A look-up takes the registered class first and falls back to a search
 * by name, which depends on the calling thread. No method removes an entry, so the references stay
 * valid once registered.
 */
#include "QMFoundation/QMJavaBridge/QMJavaBridge.h"

#include <Poco/Thread.h>

#include "QMFoundation/QMJavaBridge/EngineJavaAccess.h"
#include "QMFoundation/QMLogger/QMLog.h"

namespace QMFramework {

// Being local to the function, the map is built on first use, so a registration made while the
// library loads cannot come before its construction.
std::map<std::string, jclass>& QMJavaBridge::classes() {
    static std::map<std::string, jclass> map;
    return map;
}

std::map<std::string, jobject>& QMJavaBridge::objects() {
    static std::map<std::string, jobject> map;
    return map;
}

// May be repeated for a path: a call with withObject=false followed by one with true reuses the
// stored class and adds just the object.
void QMJavaBridge::AddJClass(const char* classPath, bool withObject) {
    QMLOG("QMJavaBridge", "AddJClass", "BEGIN %s withObject=%d", classPath, withObject ? 1 : 0);
    JNIEnv* env = nullptr;
    if (!EngineJavaAccess::getEnv(&env)) {
        QMLOG("QMJavaBridge", "AddJClass", "Fail to get Env");
        return;
    }
    jclass cls = nullptr;
    auto found = classes().find(classPath);
    if (found != classes().end()) {
        cls = found->second;
    } else {
        jclass local = EngineJavaAccess::getClassID(classPath, env);
        if (local == nullptr) {
            QMLOG("QMJavaBridge", "AddJClass", "class %s not found", classPath);
            return;
        }
        // A local reference is valid only on this thread and until the native call returns; the
        // global one can be used from other threads later.
        cls = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        if (cls == nullptr) {
            EngineJavaAccess::clearException(env);
            return;
        }
        // Stored before the object is asked for, so the class stays registered even if
        // getCpp2JavaObject is missing, throws or returns null.
        classes().emplace(classPath, cls);
    }
    if (!withObject || objects().count(classPath) != 0) return;

    jmethodID getter = env->GetStaticMethodID(cls, "getCpp2JavaObject", "()Ljava/lang/Object;");
    if (EngineJavaAccess::clearException(env) || getter == nullptr) {
        QMLOG("QMJavaBridge", "AddJClass", "%s.getCpp2JavaObject not found", classPath);
        return;
    }
    jobject local = env->CallStaticObjectMethod(cls, getter);
    if (EngineJavaAccess::clearException(env) || local == nullptr) {
        QMLOG("QMJavaBridge", "AddJClass", "%s.getCpp2JavaObject gave no object", classPath);
        return;
    }
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    // A failed global reference is not stored, so GetJClassObj answers null and a later AddJClass
    // can try again.
    if (global != nullptr) objects().emplace(classPath, global);
}

// The reference still belongs to the map: callers use it but must not delete it.
jclass QMJavaBridge::GetJClass(const char* classPath) {
    auto found = classes().find(classPath);
    return found == classes().end() ? nullptr : found->second;
}

jobject QMJavaBridge::GetJClassObj(const char* classPath) {
    auto found = objects().find(classPath);
    return found == objects().end() ? nullptr : found->second;
}

namespace {

// On failure the class reference is not deleted, since it may be the registered global one that
// other threads use; one found by name is left to the caller's local frame.
bool lookUp(JavaMethodInfo& info, const char* classPath, const char* methodName,
            const char* signature, bool isStatic) {
    JNIEnv* env = nullptr;
    if (!EngineJavaAccess::getEnv(&env)) {
        QMLOG("QMJavaBridge", "getMethodInfo", "Fail to get Env");
        return false;
    }
    jclass cls = QMJavaBridge::GetJClass(classPath);
    if (cls == nullptr) {
        QMLOG("QMJavaBridge", "getMethodInfo", "class %s was not registered at load time",
              classPath);
        cls = EngineJavaAccess::getClassID(classPath, env);
        if (cls == nullptr) return false;
    }
    jmethodID id = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                            : env->GetMethodID(cls, methodName, signature);
    if (EngineJavaAccess::clearException(env) || id == nullptr) {
        if (isStatic) {
            QMLOG("QMJavaBridge", "getStaticMethodInfo", "Failed to find static method id of %s",
                  methodName);
        } else {
            QMLOG("QMJavaBridge", "getMethodInfo", "Failed to find method id of %s", methodName);
        }
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = id;
    return true;
}

}  // namespace

bool QMJavaBridge::getMethodInfo(JavaMethodInfo& info, const char* classPath,
                                 const char* methodName, const char* signature) {
    return lookUp(info, classPath, methodName, signature, false);
}

bool QMJavaBridge::getStaticMethodInfo(JavaMethodInfo& info, const char* classPath,
                                       const char* methodName, const char* signature) {
    return lookUp(info, classPath, methodName, signature, true);
}

// Poco::Thread::current() is null on a thread that POCO did not start, which is how the main and
// host threads are told apart. After a detach the thread's earlier environment is no longer valid;
// getEnv attaches it again if needed.
int QMJavaBridge::DetachJVMThread() {
    Poco::Thread* current = Poco::Thread::current();
    QMLOG("QMJavaBridge", "DetachJVMThread", "DetachCurrentThread thread=%s",
          current != nullptr ? current->getName().c_str() : "(not a framework thread)");
    if (current == nullptr) return -1;
    JavaVM* vm = EngineJavaAccess::getJavaVM();
    if (vm == nullptr) return -1;
    return vm->DetachCurrentThread();
}

}  // namespace QMFramework
