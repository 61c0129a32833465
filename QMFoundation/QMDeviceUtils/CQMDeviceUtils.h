#pragma once

#include <string>

#include "QMFoundation/QMDeviceUtils/IQMDeviceUtils.h"

namespace QMFramework {

// Device facts and actions through the Java half (CQMDeviceUtilsCpp2java). Facts that do not
// change while the process runs (device id, model, OS and app version, the capability flags)
// are asked once per process and kept; network status, battery, disk space, time and the MAC
// address are asked every time. Created by whoever needs it; usable from any thread.
class CQMDeviceUtils : public IQMDeviceUtils {
public:
    CQMDeviceUtils() = default;
    ~CQMDeviceUtils() override = default;

    std::string GetDeviceModel() override;
    std::string GetOSVersion() override;
    std::string GetAppVersion() override;
    int GetNetworkStatus() override;
    int GetDeviceOrientation() override;
    bool IsSMSAvailable() override;
    bool IsEmailAvailable() override;
    bool IsCameraAvailable() override;
    bool IsPhoneAvailable() override;
    float GetDiskSpace() override;
    float GetCurrentBettery() override;
    std::string GetCurrentDateAndTime() override;
    bool IsJailBroken() override;
    std::string GetDeviceID() override;
    std::string GetDeviceName() override;
    void Vibrate() override;
    void OpenUrl(const std::string& url) override;
    std::string GetMACAddress() override;
    std::string GetMACID() override;
    std::string GetSHA1MacAddress() override;
    std::string GetMD5MacAddress() override;
    std::string GetSecureUDID() override;
    int GetSystemVersionAsAnInteger() override;
    std::string GetAdvertisingIdentifier() override;
    std::string GetDirectory(eQMDeviceUtilDirType type,
                             eQMDeviceUtilExternalDirType externalType) override;
    void SetUserAgentAppCode(const std::string& appCode) override;
    std::string GetUserAgent() override;
    std::string GetPackageName() override;
    bool IsFileExisted(const std::string& path) override;
    bool IsAssetExisted(const std::string& path) override;
    bool GetOpenUDID(std::string& out) override;
    bool GetAndroidID(std::string& out) override;
    // A handler destroyed before the answer is forgotten by its destructor.
    void CreateAlertView(const std::string& title, const std::string& message,
                         const std::string& button1, const std::string& button2,
                         const std::string& button3, IQMDeviceUtilsHandler* handler) override;

    // Lower-case hexadecimal digests of the text.
    static std::string MD5String(const std::string& text);
    static std::string SHA1String(const std::string& text);
    // The version with every "." removed, read as a decimal (leading digits; 0 if none).
    static int VersionAsInteger(const std::string& version);

private:
    std::string userAgentAppCode_;
};

}  // namespace QMFramework
