#pragma once

#include <jni.h>

#include <string>
#include <type_traits>

#include "QMFoundation/QMJavaBridge/EngineJavaAccess.h"
#include "QMFoundation/QMJavaBridge/JavaMethodInfo.h"

// The native-to-Java call convention in one place: look the static method up, turn string
// arguments into Java strings, call, turn a returned Java string into UTF-8, drop every local
// reference made on the way (one local frame around the whole call), and answer the fallback
// when the environment, the class or the method is missing or the Java side threw.
namespace JavaCall {

using Lookup = bool (*)(JavaMethodInfo&, const char*, const char*, const char*);

namespace detail {

inline jstring toJava(JNIEnv* env, const std::string& v) { return EngineJavaAccess::newString(env, v); }
inline jstring toJava(JNIEnv* env, const char* v) {
    return EngineJavaAccess::newString(env, v != nullptr ? v : "");
}
inline jint toJava(JNIEnv*, int v) { return static_cast<jint>(v); }
inline jlong toJava(JNIEnv*, long long v) { return static_cast<jlong>(v); }
inline jboolean toJava(JNIEnv*, bool v) { return v ? JNI_TRUE : JNI_FALSE; }

template <typename R, typename... J>
R invoke(const JavaMethodInfo& mi, R fallback, J... args) {
    JNIEnv* env = mi.env;
    if constexpr (std::is_same_v<R, std::string>) {
        jobject o = env->CallStaticObjectMethod(mi.classID, mi.methodID, args...);
        if (EngineJavaAccess::clearException(env)) return fallback;
        return EngineJavaAccess::jstring2string(static_cast<jstring>(o));
    } else if constexpr (std::is_same_v<R, bool>) {
        jboolean b = env->CallStaticBooleanMethod(mi.classID, mi.methodID, args...);
        if (EngineJavaAccess::clearException(env)) return fallback;
        return b == JNI_TRUE;
    } else if constexpr (std::is_same_v<R, int>) {
        jint i = env->CallStaticIntMethod(mi.classID, mi.methodID, args...);
        if (EngineJavaAccess::clearException(env)) return fallback;
        return static_cast<int>(i);
    } else if constexpr (std::is_same_v<R, float>) {
        jfloat f = env->CallStaticFloatMethod(mi.classID, mi.methodID, args...);
        if (EngineJavaAccess::clearException(env)) return fallback;
        return static_cast<float>(f);
    } else {
        static_assert(std::is_same_v<R, std::string>, "unsupported Java result type");
    }
}

}  // namespace detail

// Calls a static Java method returning std::string, bool, int or float.
template <typename R, typename... A>
R callStatic(Lookup lookup, const char* classPath, const char* method, const char* signature,
             R fallback, const A&... args) {
    JNIEnv* env = nullptr;
    if (!EngineJavaAccess::getEnv(&env)) return fallback;
    if (env->PushLocalFrame(static_cast<jint>(8 + sizeof...(A))) != 0) {
        EngineJavaAccess::clearException(env);
        return fallback;
    }
    R result = fallback;
    JavaMethodInfo mi;
    if (lookup(mi, classPath, method, signature)) {
        result = detail::invoke<R>(mi, fallback, detail::toJava(env, args)...);
    }
    env->PopLocalFrame(nullptr);
    return result;
}

// Calls a static void Java method; false when it could not be called or threw.
template <typename... A>
bool callStaticVoid(Lookup lookup, const char* classPath, const char* method,
                    const char* signature, const A&... args) {
    JNIEnv* env = nullptr;
    if (!EngineJavaAccess::getEnv(&env)) return false;
    if (env->PushLocalFrame(static_cast<jint>(8 + sizeof...(A))) != 0) {
        EngineJavaAccess::clearException(env);
        return false;
    }
    bool called = false;
    JavaMethodInfo mi;
    if (lookup(mi, classPath, method, signature)) {
        env->CallStaticVoidMethod(mi.classID, mi.methodID, detail::toJava(env, args)...);
        called = !EngineJavaAccess::clearException(env);
    }
    env->PopLocalFrame(nullptr);
    return called;
}

}  // namespace JavaCall
