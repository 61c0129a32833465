#pragma once

#include <string>

namespace QMFramework {

// The static Java methods of "org/framework/qmdeviceutil/CQMDeviceUtilsCpp2java", one
// native function each. Every call follows the framework convention (registered class,
// local frame, detach of a framework worker thread afterwards). When the class or the method
// is missing: string getters answer "null", numbers and booleans 0 / false, the rest do
// nothing. Any thread.
class CQMDeviceUtilsCpp2java {
public:
    static constexpr const char* kClassPath = "org/framework/qmdeviceutil/CQMDeviceUtilsCpp2java";

    CQMDeviceUtilsCpp2java() = delete;

    static void Vibrate();
    static void OpenUrl(const std::string& url);
    static std::string GetDeviceID();
    static std::string GetMACAddress();
    static std::string GetDeviceModel();
    static std::string GetOSVersion();
    static std::string GetAppVersion();
    static std::string GetCurrentDateAndTime();
    static int GetNetworkStatus();
    static bool IsSMSAvailable();
    static bool IsEmailAvailable();
    static bool IsCameraAvailable();
    static bool IsPhoneAvailable();
    static bool IsJailBroken();
    static float GetDiskSpace();
    static float GetCurrentBettery();
    static std::string GetCacheDirectory();
    static std::string GetDocumentDirectory();
    static std::string GetExternalDirectory(int externalType);
    static bool IsResourceExisted(const std::string& fileName, const std::string& directory);
    static std::string GetPackageName();
    static bool IsOpenUDIDInited();
    static std::string GetOpenUDID();
    static std::string GetAndroidID();
    static void CreateAlertView(const std::string& title, const std::string& message,
                                const std::string& button1, const std::string& button2,
                                const std::string& button3, int callbackId);
};

}  // namespace QMFramework
