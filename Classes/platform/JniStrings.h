#pragma once

#include <jni.h>

#include <string>

// Java string to UTF-8, for the game's native methods (which get their environment from the
// VM). Empty for a null string or env; the characters are released after copying.
std::string jstring2stringold(JNIEnv* env, jstring text);
std::string convertJstring(JNIEnv* env, jstring text);
