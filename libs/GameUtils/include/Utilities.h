#pragma once

#include <string>

namespace GameUtils {

// The game's small helpers: facts of the device and the application (from the host
// application's Java half), the writable and resource directories, number and date
// formatting.
//
// All static and stateless. Any thread for the pure helpers; the host-application facts
// look their Java methods up on the calling thread.
class Utilities {
 public:
  Utilities() = delete;

  // The application version from the Java half, else the "appVersion" product setting.
  static std::string currentVersion();
  static std::string getOsVersion();
  // The device model name.
  static std::string getDeviceId();
  static std::string deviceName() { return "Android"; }
  // The key of this platform's entry in "deviceConfig".
  static std::string deviceType() { return "iPhone_3.5_r"; }
  static std::string deviceTypeByRelresolution() { return deviceType(); }
  static void openUrl(const std::string& url);

  static std::string getLibAppSupportDir();
  static std::string getLibCacheDir() { return std::string(); }
  // The writable directory followed by "/games/resources/".
  static std::string getBaseResourcesPath();

  // Decimal text with "," between groups of three digits from the right ("1,234,567");
  // a negative value keeps its "-" in front of the groups.
  static std::string valueWithComma(int value);
  static std::string valueWithComma(long long value);
  // Whether `name` names a bitmap font (contains ".fnt").
  static bool isUsingFNT(const std::string& name) { return name.find(".fnt") != std::string::npos; }

  // The local date and time by strftime `format`, at most 8 characters (a longer result
  // is cut).
  static std::string getCurrentDate(const std::string& format);
  // Whole days from date2 to date1, each an eight-digit year-month-day number read at local
  // midnight; the format is not used.
  static int dateStringCompare(const std::string& format, int date1, int date2);
  // The same with the dates as text (their leading number).
  static int dateStringCompare(const std::string& format, const std::string& date1, const std::string& date2);
};

}  // namespace GameUtils
