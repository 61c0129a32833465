#pragma once

#include <jni.h>

// What a method look-up finds: the calling thread's environment, the class and the method id.
// The class is a global reference when it came from the load-time registry and a local one
// otherwise; callers never delete it (a local one goes with the native frame or the thread).
struct JavaMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};
