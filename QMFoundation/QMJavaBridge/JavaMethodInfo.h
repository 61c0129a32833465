#pragma once

#include <jni.h>

// What a method look-up finds: the calling thread's environment, the class and the method id.
// The class is a global reference when it came from the load-time registry and a local one
// when it was found by name: look up inside a local frame (as JavaCall does) or delete a
// local one after use, never a registered one.
struct JavaMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};
