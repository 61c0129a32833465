#pragma once

#include <string>

// The game's calls into the Java half for device facts, connectivity, the browser, the app
// version, the install tracking parameter and the pixel post. Each looks its static method
// up by name on the calling thread; a missing class or method answers an empty string or
// false and does nothing else. Any thread.
class AndroidUtils {
public:
    AndroidUtils() = delete;

    static std::string getUUID();
    static bool isInternetConnected();
    static bool isWifiConnected();
    static void openUrl(const std::string& url);
    static std::string getAppVersion();
    static std::string getTrackingParameter();
    static std::string getOsVersion();
    static std::string getDeviceName();
    static void sendPixel(const std::string& address, const std::string& jsonBody,
                          const std::string& userAgent);
};
