/*
 * Lets callers query the device and trigger actions without depending on the Java-backed
 * CQMDeviceUtils. Most getters return their value directly, two id lookups report success
 * separately, and alert answers come back through a handler.
 */
#pragma once

#include <string>

#include "QMFoundation/QMDeviceUtils/IQMDeviceUtilsHandler.h"
#include "QMFoundation/QMDeviceUtils/QMDeviceUtilTypes.h"

namespace QMFramework {

// Facts about the device and a few device actions (browser, vibration, alert views).
class IQMDeviceUtils {
public:
    // Virtual, so that an implementation can be deleted through this interface.
    virtual ~IQMDeviceUtils() = default;

    virtual std::string GetDeviceModel() = 0;
    virtual std::string GetOSVersion() = 0;
    virtual std::string GetAppVersion() = 0;
    virtual int GetNetworkStatus() = 0;
    virtual int GetDeviceOrientation() = 0;
    virtual bool IsSMSAvailable() = 0;
    virtual bool IsEmailAvailable() = 0;
    virtual bool IsCameraAvailable() = 0;
    virtual bool IsPhoneAvailable() = 0;
    virtual float GetDiskSpace() = 0;
    virtual float GetCurrentBettery() = 0;
    virtual std::string GetCurrentDateAndTime() = 0;
    virtual bool IsJailBroken() = 0;
    virtual std::string GetDeviceID() = 0;
    virtual std::string GetDeviceName() = 0;
    virtual void Vibrate() = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual std::string GetMACAddress() = 0;
    virtual std::string GetMACID() = 0;
    virtual std::string GetSHA1MacAddress() = 0;
    virtual std::string GetMD5MacAddress() = 0;
    virtual std::string GetSecureUDID() = 0;
    virtual int GetSystemVersionAsAnInteger() = 0;
    virtual std::string GetAdvertisingIdentifier() = 0;
    virtual std::string GetDirectory(eQMDeviceUtilDirType type,
                                     eQMDeviceUtilExternalDirType externalType) = 0;
    // Call before GetUserAgent: CQMDeviceUtils answers an empty string while the app code is
    // empty.
    virtual void SetUserAgentAppCode(const std::string& appCode) = 0;
    virtual std::string GetUserAgent() = 0;
    virtual std::string GetPackageName() = 0;
    virtual bool IsFileExisted(const std::string& path) = 0;
    virtual bool IsAssetExisted(const std::string& path) = 0;
    // Here and in GetAndroidID, use out only when the result is true.
    virtual bool GetOpenUDID(std::string& out) = 0;
    virtual bool GetAndroidID(std::string& out) = 0;
    // The handler is passed as a plain pointer and CQMDeviceUtils does not take ownership. Null is
    // accepted there and means that nobody is told which button was pressed.
    virtual void CreateAlertView(const std::string& title, const std::string& message,
                                 const std::string& button1, const std::string& button2,
                                 const std::string& button3, IQMDeviceUtilsHandler* handler) = 0;
};

}  // namespace QMFramework
