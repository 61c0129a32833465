#include "libs/GameUtils/include/Utilities.h"

#include <cstdlib>
#include <ctime>

#include "Classes/platform/AndroidUtils.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ProductSettings.h"
#include "libs/GameUtils/include/GameConfigs.h"

namespace GameUtils {

std::string Utilities::currentVersion() {
  // Without the Java half (a host or tool with no VM) the "appVersion" product setting says it.
  std::string version = AndroidUtils::getAppVersion();
  if (version.empty()) version = engine::ProductSettings::getInstance()->getString("appVersion");
  return version;
}

std::string Utilities::getOsVersion() { return AndroidUtils::getOsVersion(); }

std::string Utilities::getDeviceId() { return AndroidUtils::getDeviceName(); }

void Utilities::openUrl(const std::string& url) { AndroidUtils::openUrl(url); }

std::string Utilities::getLibAppSupportDir() { return engine::FileUtils::getInstance()->getWritablePath(); }

std::string Utilities::getBaseResourcesPath() { return GameConfigs::baseResourcesPath(); }

std::string Utilities::valueWithComma(int value) { return valueWithComma(static_cast<long long>(value)); }

std::string Utilities::valueWithComma(long long value) {
  // Work on the magnitude as unsigned so the most negative value has one too.
  const bool negative = value < 0;
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out = negative ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string Utilities::getCurrentDate(const std::string& format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Room for the whole result first, then the 8-character cut: strftime gives nothing at
  // all for a result that does not fit its buffer.
  char buffer[256];
  const std::size_t n = std::strftime(buffer, sizeof buffer, format.c_str(), &local);
  return std::string(buffer, n).substr(0, 8);
}

namespace {

// Midnight of the date on a calendar without summer time: local midnights are 23 or 25
// hours apart across a change of summer time, which truncated to whole days would lose
// one. mktime-style normalisation of out-of-range months and days is kept.
std::time_t calendarMidnight(long long date) {
  std::tm t{};
  t.tm_year = static_cast<int>(date / 10000) - 1900;
  t.tm_mon = static_cast<int>(date / 100 % 100) - 1;
  t.tm_mday = static_cast<int>(date % 100);
  return timegm(&t);
}

}  // namespace

int Utilities::dateStringCompare(const std::string& /*format*/, int date1, int date2) {
  const double seconds = std::difftime(calendarMidnight(date1), calendarMidnight(date2));
  return static_cast<int>(seconds / 86400.0);
}

int Utilities::dateStringCompare(const std::string& format, const std::string& date1, const std::string& date2) {
  return dateStringCompare(format, static_cast<int>(engine::leadingInteger(date1)),
                           static_cast<int>(engine::leadingInteger(date2)));
}

}  // namespace GameUtils
