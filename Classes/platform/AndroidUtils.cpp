/*
 * Turns each device query or action into one static Java call, given by class path, method name
 * and JNI signature. The queries share two helpers, one for string results and one for booleans,
 * which fix the signature and the fallback value; the two actions with arguments spell out their
 * own signatures. Nothing is cached here, so each query asks Java again.
 */
#include "Classes/platform/AndroidUtils.h"

#include "QMFoundation/QMJavaBridge/JavaCall.h"

namespace {

// JNI lookups take class paths with slashes, and the names are resolved only at run time, so a
// renamed Java class still compiles here.
const char* const kDeviceIdUtils = "com/dalvoro/lumora/lib/DeviceIdUtils";
const char* const kConnectivityUtils = "com/dalvoro/lumora/lib/ConnectivityUtils";
const char* const kUtils = "com/dalvoro/qmFramework/utils/Utils";
const char* const kGaController = "com/dalvoro/qmFramework/ga/GaController";
const char* const kStringResult = "()Ljava/lang/String;";

std::string callString(const char* classPath, const char* method) {
    // The last argument is the fallback, so callers cannot tell a failed lookup from an empty
    // answer.
    return JavaCall::callStatic<std::string>(&EngineJavaAccess::getStaticMethodInfo, classPath,
                                             method, kStringResult, std::string());
}

bool callBool(const char* classPath, const char* method) {
    // A failed lookup reads as false, which for the connectivity queries looks the same as being
    // offline.
    return JavaCall::callStatic<bool>(&EngineJavaAccess::getStaticMethodInfo, classPath, method,
                                      "()Z", false);
}

}  // namespace

std::string AndroidUtils::getUUID() { return callString(kDeviceIdUtils, "getUUID"); }

bool AndroidUtils::isInternetConnected() {
    return callBool(kConnectivityUtils, "isInternetConnected");
}

bool AndroidUtils::isWifiConnected() { return callBool(kConnectivityUtils, "isWifiConnected"); }

void AndroidUtils::openUrl(const std::string& url) {
    JavaCall::callStaticVoid(&EngineJavaAccess::getStaticMethodInfo, kUtils, "openUrl",
                             "(Ljava/lang/String;)V", url);
}

std::string AndroidUtils::getAppVersion() { return callString(kUtils, "getAppVersion"); }

std::string AndroidUtils::getTrackingParameter() {
    return callString(kGaController, "getTrackingParameter");
}

std::string AndroidUtils::getOsVersion() { return callString(kUtils, "getSystemOSVersion"); }

std::string AndroidUtils::getDeviceName() { return callString(kUtils, "getDeviceModel"); }

void AndroidUtils::sendPixel(const std::string& address, const std::string& jsonBody,
                             const std::string& userAgent) {
    // All three parameters are strings, so the signature would still match if two were swapped;
    // their order has to be kept in step with the Java method.
    JavaCall::callStaticVoid(&EngineJavaAccess::getStaticMethodInfo, kUtils, "sendPixel",
                             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", address,
                             jsonBody, userAgent);
}
