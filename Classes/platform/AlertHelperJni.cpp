// The alert answer of the Java half (a native of the billing bridge class).
#include <jni.h>

#include "Classes/platform/AlertHelper.h"
#include "engine/platform/Console.h"

extern "C" JNIEXPORT void JNICALL Java_com_dalvoro_qmFramework_iab_Java2CppJni_onAlertFinished(
    JNIEnv*, jclass, jint resultCode) {
    engine::Console::log("Java2CppJni::onAlertFinished; iResultCode=%d", static_cast<int>(resultCode));
    AlertHelper::getInstance()->onAlertFinished(resultCode);
}
