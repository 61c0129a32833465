/*
 * Forwards two free functions to one converter, EngineJavaAccess::jstring2string, so both give
 * identical results.
 */
#include "Classes/platform/JniStrings.h"

#include "QMFoundation/QMJavaBridge/EngineJavaAccess.h"

std::string jstring2stringold(JNIEnv* env, jstring text) { return EngineJavaAccess::jstring2string(env, text); }

std::string convertJstring(JNIEnv* env, jstring text) { return EngineJavaAccess::jstring2string(env, text); }
