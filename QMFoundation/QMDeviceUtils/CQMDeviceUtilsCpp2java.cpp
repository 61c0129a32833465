/*
 * Runs static Java methods for the native side. Every function ends in call or callVoid, which
 * pass a method name, a JNI signature and the arguments to JavaCall and then let QMJavaBridge
 * detach the thread. callString and callBool fix the signature and fallback for methods without
 * arguments. The class keeps no state, so the functions need no order among themselves.
 */
#include "QMFoundation/QMDeviceUtils/CQMDeviceUtilsCpp2java.h"

#include "QMFoundation/QMJavaBridge/JavaCall.h"
#include "QMFoundation/QMJavaBridge/QMJavaBridge.h"

namespace QMFramework {

namespace {

// CQMDeviceUtils::GetAndroidID compares with this exact spelling to detect a missing id, so the
// two must change together.
const char* const kNull = "null";

// R must agree with the return part of the signature, such as float with "()F", and args with the
// types in the parentheses, in order. The compiler cannot check the signature text.
template <typename R, typename... A>
R call(const char* method, const char* signature, R fallback, const A&... args) {
    R result = JavaCall::callStatic<R>(&QMJavaBridge::getStaticMethodInfo,
                                       CQMDeviceUtilsCpp2java::kClassPath, method, signature,
                                       fallback, args...);
    // Comes after the result is held as a C++ value, because a detached thread can no longer use
    // its JNI environment.
    QMJavaBridge::DetachJVMThread();
    return result;
}

// Has no fallback to return, so a caller does not learn whether the Java method ran.
template <typename... A>
void callVoid(const char* method, const char* signature, const A&... args) {
    JavaCall::callStaticVoid(&QMJavaBridge::getStaticMethodInfo,
                             CQMDeviceUtilsCpp2java::kClassPath, method, signature, args...);
    QMJavaBridge::DetachJVMThread();
}

std::string callString(const char* method) {
    return call<std::string>(method, "()Ljava/lang/String;", kNull);
}

// False means either that Java said no or that the call could not be made.
bool callBool(const char* method) { return call<bool>(method, "()Z", false); }

}  // namespace

void CQMDeviceUtilsCpp2java::Vibrate() { callVoid("Vibrate", "()V"); }

void CQMDeviceUtilsCpp2java::OpenUrl(const std::string& url) {
    callVoid("OpenUrl", "(Ljava/lang/String;)V", url);
}

std::string CQMDeviceUtilsCpp2java::GetDeviceID() { return callString("GetDeviceID"); }
std::string CQMDeviceUtilsCpp2java::GetMACAddress() { return callString("GetMACAddress"); }
std::string CQMDeviceUtilsCpp2java::GetDeviceModel() { return callString("GetDeviceModel"); }
std::string CQMDeviceUtilsCpp2java::GetOSVersion() { return callString("GetOSVersion"); }
std::string CQMDeviceUtilsCpp2java::GetAppVersion() { return callString("GetAppVersion"); }
std::string CQMDeviceUtilsCpp2java::GetCurrentDateAndTime() {
    return callString("GetCurrentDateAndTime");
}

int CQMDeviceUtilsCpp2java::GetNetworkStatus() { return call<int>("GetNetworkStatus", "()I", 0); }

bool CQMDeviceUtilsCpp2java::IsSMSAvailable() { return callBool("IsSMSAvailable"); }
bool CQMDeviceUtilsCpp2java::IsEmailAvailable() { return callBool("IsEmailAvailable"); }
bool CQMDeviceUtilsCpp2java::IsCameraAvailable() { return callBool("IsCameraAvailable"); }
bool CQMDeviceUtilsCpp2java::IsPhoneAvailable() { return callBool("IsPhoneAvailable"); }
bool CQMDeviceUtilsCpp2java::IsJailBroken() { return callBool("IsJailBroken"); }

float CQMDeviceUtilsCpp2java::GetDiskSpace() { return call<float>("GetDiskSpace", "()F", 0.0f); }
float CQMDeviceUtilsCpp2java::GetCurrentBettery() {
    return call<float>("GetCurrentBettery", "()F", 0.0f);
}

std::string CQMDeviceUtilsCpp2java::GetCacheDirectory() { return callString("GetCacheDirectory"); }
std::string CQMDeviceUtilsCpp2java::GetDocumentDirectory() {
    return callString("GetDocumentDirectory");
}
// The number goes to Java as it is, as the "I" in the signature; CQMDeviceUtils passes its enum
// value here.
std::string CQMDeviceUtilsCpp2java::GetExternalDirectory(int externalType) {
    return call<std::string>("GetExternalDirectory", "(I)Ljava/lang/String;", kNull, externalType);
}

bool CQMDeviceUtilsCpp2java::IsResourceExisted(const std::string& fileName,
                                               const std::string& directory) {
    // File name first, directory second. Both are strings, so swapping them would still compile
    // and match the signature.
    return call<bool>("IsResourceExisted", "(Ljava/lang/String;Ljava/lang/String;)Z", false,
                      fileName, directory);
}

std::string CQMDeviceUtilsCpp2java::GetPackageName() { return callString("GetPackageName"); }
bool CQMDeviceUtilsCpp2java::IsOpenUDIDInited() { return callBool("IsOpenUDIDInited"); }
std::string CQMDeviceUtilsCpp2java::GetOpenUDID() { return callString("GetOpenUDID"); }
std::string CQMDeviceUtilsCpp2java::GetAndroidID() { return callString("GetAndroidID"); }

void CQMDeviceUtilsCpp2java::CreateAlertView(const std::string& title, const std::string& message,
                                             const std::string& button1,
                                             const std::string& button2,
                                             const std::string& button3, int callbackId) {
    // The signature lists five strings and then the int, matching the argument order below. Java
    // hands callbackId back through OnAlertViewEvent to find the handler.
    callVoid("CreateAlertView",
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
             "Ljava/lang/String;I)V",
             title, message, button1, button2, button3, callbackId);
}

}  // namespace QMFramework
