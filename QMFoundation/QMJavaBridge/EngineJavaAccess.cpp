/*
 * Gives native code its access to the Java VM: one stored VM pointer serves all threads, and
 * getEnv turns it into the calling thread's own environment, attaching the thread on demand.
 * setJavaVM has to run first; until then getEnv fails, and with it the look-ups and conversions
 * that fetch their environment themselves. Both method look-ups share one helper that goes from
 * environment to class to method id. Java errors raised on the way are cleared here and become a
 * false, null or empty result.
 */
#include "QMFoundation/QMJavaBridge/EngineJavaAccess.h"

#include <Poco/UnicodeConverter.h>

#include <atomic>

#include "QMFoundation/QMLogger/QMLog.h"

namespace {

std::atomic<JavaVM*> g_vm{nullptr};
std::string g_externalAssetPath;

// A thread that getEnv attached is detached when it ends, unless something detached it
// before: a native thread must not end while attached to the VM.
struct ThreadAttachment {
    // Set once getEnv's own attach has succeeded; a thread that the VM already knew keeps false
    // and is left attached.
    bool attachedHere = false;
    ~ThreadAttachment() {
        JavaVM* vm = g_vm.load();
        if (!attachedHere || vm == nullptr) return;
        void* env = nullptr;
        // Asking the VM first covers a thread detached by other means: the flag is still true
        // then, but GetEnv no longer answers JNI_OK.
        if (vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

}  // namespace

JavaVM* EngineJavaAccess::getJavaVM() { return g_vm.load(); }

void EngineJavaAccess::setJavaVM(JavaVM* vm) {
    QMLOG("EngineJavaAccess", "setJavaVM", "vm=%p", static_cast<void*>(vm));
    g_vm.store(vm);
}

// On a new native thread the first call meets JNI_EDETACHED, attaches and sets the thread's flag;
// a second call meets JNI_OK and returns the same environment at once. Every failure leaves *out
// null.
bool EngineJavaAccess::getEnv(JNIEnv** out) {
    *out = nullptr;
    JavaVM* vm = g_vm.load();
    if (vm == nullptr) {
        QMLOG("EngineJavaAccess", "getEnv", "no Java VM");
        return false;
    }
    void* env = nullptr;
    switch (vm->GetEnv(&env, JNI_VERSION_1_4)) {
    case JNI_OK:
        *out = static_cast<JNIEnv*>(env);
        return true;
    case JNI_EDETACHED:
        QMLOG("EngineJavaAccess", "getEnv", "thread not attached, attaching");
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(out), nullptr) != JNI_OK) {
            QMLOG("EngineJavaAccess", "getEnv", "Failed to attach the current thread");
            *out = nullptr;
            return false;
        }
        t_attachment.attachedHere = true;
        return true;
    case JNI_EVERSION:
        QMLOG("EngineJavaAccess", "getEnv", "JNI version 1.4 not supported");
        return false;
    default:
        QMLOG("EngineJavaAccess", "getEnv", "Failed to get the environment");
        return false;
    }
}

// A null environment counts as nothing pending. The stack trace is printed only while a logger is
// installed, but the exception is cleared either way.
bool EngineJavaAccess::clearException(JNIEnv* env) {
    if (env == nullptr || !env->ExceptionCheck()) return false;
    if (QMFramework::QMLoggerUtil::Current() != nullptr) env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

jclass EngineJavaAccess::getClassID(const char* classPath, JNIEnv* env) {
    if (classPath == nullptr) return nullptr;
    if (env == nullptr && !getEnv(&env)) {
        QMLOG("EngineJavaAccess", "getClassID", "Failed to get JNIEnv");
        return nullptr;
    }
    jclass cls = env->FindClass(classPath);
    // The exception test stands first so that it runs even when the class is null: FindClass
    // reports a missing class by a pending exception, and most JNI calls are not allowed while one
    // is pending.
    if (clearException(env) || cls == nullptr) {
        QMLOG("EngineJavaAccess", "getClassID", "Failed to find class %s", classPath);
        return nullptr;
    }
    return cls;
}

namespace {

// Fills info only when everything was found, so a failed look-up leaves the caller's record as it
// was. On success the local class reference passes to the caller with the record.
bool lookUp(JavaMethodInfo& info, const char* classPath, const char* methodName,
            const char* signature, bool isStatic) {
    JNIEnv* env = nullptr;
    if (!EngineJavaAccess::getEnv(&env)) return false;
    jclass cls = EngineJavaAccess::getClassID(classPath, env);
    if (cls == nullptr) return false;
    jmethodID id = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                            : env->GetMethodID(cls, methodName, signature);
    if (EngineJavaAccess::clearException(env) || id == nullptr) {
        QMLOG("EngineJavaAccess", "getMethodInfo", "Failed to find %smethod id of %s",
              isStatic ? "static " : "", methodName);
        // No one receives the class on this path, so its local reference is dropped here.
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = id;
    return true;
}

}  // namespace

bool EngineJavaAccess::getMethodInfo(JavaMethodInfo& info, const char* classPath,
                                     const char* methodName, const char* signature) {
    return lookUp(info, classPath, methodName, signature, false);
}

bool EngineJavaAccess::getStaticMethodInfo(JavaMethodInfo& info, const char* classPath,
                                           const char* methodName, const char* signature) {
    return lookUp(info, classPath, methodName, signature, true);
}

std::string EngineJavaAccess::jstring2string(jstring text) {
    if (text == nullptr) return std::string();
    JNIEnv* env = nullptr;
    if (!getEnv(&env)) return std::string();
    return jstring2string(env, text);
}

std::string EngineJavaAccess::jstring2string(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) return std::string();
    // Through UTF-16: the VM's own "UTF" form is modified UTF-8, which differs from UTF-8
    // for characters outside the basic plane.
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (chars == nullptr) {
        clearException(env);
        return std::string();
    }
    std::string out;
    // The length is passed because GetStringChars does not promise a terminating zero. It counts
    // UTF-16 units: one character outside the basic plane has length 2 and becomes 4 bytes of
    // UTF-8.
    Poco::UnicodeConverter::convert(reinterpret_cast<const Poco::UTF16Char*>(chars),
                                    static_cast<std::size_t>(length), out);
    env->ReleaseStringChars(text, chars);
    return out;
}

jstring EngineJavaAccess::newString(JNIEnv* env, const std::string& text) {
    Poco::UTF16String utf16;
    Poco::UnicodeConverter::convert(text, utf16);
    // NewString takes a count of UTF-16 units, not bytes, so the size comes from the converted
    // text; empty text gives an empty Java string, not null.
    jstring s = env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                               static_cast<jsize>(utf16.size()));
    if (clearException(env)) return nullptr;
    return s;
}

const std::string& EngineJavaAccess::getExternalAssetPath() { return g_externalAssetPath; }

void EngineJavaAccess::setExternalAssetPath(const char* path) {
    // A std::string must not be assigned from a null pointer, so null is stored as an empty path.
    g_externalAssetPath = path != nullptr ? path : "";
}
