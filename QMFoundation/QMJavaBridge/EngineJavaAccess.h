#pragma once

#include <jni.h>

#include <string>

#include "QMFoundation/QMJavaBridge/JavaMethodInfo.h"

// The process's way into the Java VM: the VM itself (set by JNI_OnLoad), the calling
// thread's environment (attaching the thread when it is not attached yet), class and method
// look-up by name and string conversion. Static only; usable from any thread. A look-up by
// name only finds the application's classes on a thread that has them in reach (the thread
// that loaded the library); worker threads use the classes registered with QMJavaBridge.
class EngineJavaAccess {
public:
    EngineJavaAccess() = delete;

    static JavaVM* getJavaVM();
    static void setJavaVM(JavaVM* vm);

    // The calling thread's environment for JNI 1.4, attaching the thread when needed.
    static bool getEnv(JNIEnv** out);

    // A local reference to the class, or nullptr (the pending error is cleared).
    static jclass getClassID(const char* classPath, JNIEnv* env = nullptr);

    static bool getMethodInfo(JavaMethodInfo& info, const char* classPath, const char* methodName,
                              const char* signature);
    static bool getStaticMethodInfo(JavaMethodInfo& info, const char* classPath,
                                    const char* methodName, const char* signature);

    // UTF-8 characters of the string; empty for null or without an environment.
    static std::string jstring2string(jstring text);
    // The same with the caller's environment (a native method's): empty for a null env.
    static std::string jstring2string(JNIEnv* env, jstring text);

    static const std::string& getExternalAssetPath();
    static void setExternalAssetPath(const char* path);

    // Clears a pending Java exception (logging it) and says whether there was one. Every call
    // into Java is followed by this, so an exception never stays pending across JNI calls.
    static bool clearException(JNIEnv* env);

    // A new local Java string from UTF-8 text (nullptr when it cannot be made).
    static jstring newString(JNIEnv* env, const std::string& text);
};
