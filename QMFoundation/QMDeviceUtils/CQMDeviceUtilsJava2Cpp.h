#pragma once

#include <jni.h>

#include <map>
#include <mutex>

#include "QMFoundation/QMDeviceUtils/IQMDeviceUtilsHandler.h"

namespace QMFramework {

// The native side of "org/framework/qmdeviceutil/CQMDeviceUtilsJava2Cpp": the handlers of
// the alert views that are open. The Java contract carries the handler as an int, which
// cannot hold a pointer on a 64-bit process, so an alert gets a small non-zero id that maps
// to its handler here; the answer removes it. Any thread (guarded by a mutex).
class CQMDeviceUtilsJava2Cpp {
public:
    CQMDeviceUtilsJava2Cpp() = delete;

    // The id to hand to the Java half; 0 for no handler.
    static int RegisterAlertHandler(IQMDeviceUtilsHandler* handler);
    // Forgets every open alert of the handler (call before destroying one that may still
    // get an answer).
    static void ForgetAlertHandler(IQMDeviceUtilsHandler* handler);
    // Calls the handler of the id (once) with the button index.
    static void OnAlertViewEvent(int callbackId, int buttonIndex);

private:
    static std::mutex mutex_;
    static std::map<int, IQMDeviceUtilsHandler*> handlers_;
    static int nextId_;
};

}  // namespace QMFramework

extern "C" JNIEXPORT void JNICALL Java_org_framework_qmdeviceutil_CQMDeviceUtilsJava2Cpp_OnAlertViewEvent(
    JNIEnv* env, jclass cls, jint callbackAddress, jint buttonIndex);
