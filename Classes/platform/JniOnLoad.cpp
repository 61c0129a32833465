// The library's load hook: the VM calls it on the thread that loads the library, where the
// application's classes can still be found by name, so the classes worker threads will need
// are registered here.
#include <jni.h>

#include "QMFoundation/QMJavaBridge/EngineJavaAccess.h"
#include "QMFoundation/QMJavaBridge/QMJavaBridge.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    EngineJavaAccess::setJavaVM(vm);
    QMFramework::QMJavaBridge::AddJClass("org/qmframework/qmfacebook/QMFBCpp2Java", false);
    QMFramework::QMJavaBridge::AddJClass("org/framework/qmdeviceutil/CQMDeviceUtilsCpp2java", false);
    return JNI_VERSION_1_4;
}
