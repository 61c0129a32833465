/*
 * Checks the Utilities helpers for digit grouping, day counts between dates, the current date as
 * text, and paths and device facts. The day counts are repeated under several time zones, which a
 * scoped guard sets for the whole process and puts back at the end of each round. The path checks
 * run while a ResourceSandbox is alive, because the expected values come from it and from the
 * engine's file utilities.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "ResourceSandbox.h"
#include "libs/GameUtils/include/Utilities.h"

using GameUtils::Utilities;

namespace {

TEST(Utilities, ValueWithComma) {
  // The values sit on both sides of a group boundary (999 and 1000). The smallest long long is
  // written as a subtraction because its positive counterpart does not fit the type.
  const std::pair<long long, const char*> cases[] = {
      {1234567, "1,234,567"}, {123456, "123,456"}, {999, "999"}, {1000, "1,000"}, {0, "0"},
      {-1234, "-1,234"},      {2147483647LL, "2,147,483,647"}, {-9223372036854775807LL - 1, "-9,223,372,036,854,775,808"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Utilities::valueWithComma(value), text) << value;
  EXPECT_EQ(Utilities::valueWithComma(1234567), "1,234,567");  // the int overload
}

// Runs with the given time zone and puts the old one back.
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~TimeZone() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  // Tells an unset TZ from one that was set to an empty text.
  bool had_ = false;
};

TEST(Utilities, DateStringCompareCountsWholeDays) {
  struct Case {
    int date1, date2, days;
  };
  // The first date minus the second. February shows the leap year: from the 28th to March 1st is 2
  // days in 2024 but 1 in 2026.
  const Case cases[] = {
      {20260131, 20260101, 30}, {20260101, 20260131, -30}, {20260301, 20260228, 1}, {20240301, 20240228, 2},
      {20270101, 20260101, 365}, {20260101, 20260101, 0},
      // Across the change to and from summer time: still whole days.
      {20260331, 20260301, 30}, {20261101, 20261001, 31},
  };
  for (const char* tz : {"UTC", "Europe/Berlin", "America/New_York"}) {
    TimeZone zone(tz);
    for (const Case& c : cases)
      EXPECT_EQ(Utilities::dateStringCompare("%Y%m%d", c.date1, c.date2), c.days) << tz << " " << c.date1;
  }
  EXPECT_EQ(Utilities::dateStringCompare("", std::string("20260131"), std::string("20260101")), 30);
}

TEST(Utilities, CurrentDateIsCutToEightCharacters) {
  const std::string day = Utilities::getCurrentDate("%Y%m%d");
  ASSERT_EQ(day.size(), 8u);
  EXPECT_EQ(day.find_first_not_of("0123456789"), std::string::npos);
  // This format would give 19 characters uncut.
  EXPECT_EQ(Utilities::getCurrentDate("%Y-%m-%d %H:%M:%S").size(), 8u);
  const std::string time = Utilities::getCurrentDate("%H:%M:%S");
  ASSERT_EQ(time.size(), 8u);
  EXPECT_EQ(time[2], ':');
  EXPECT_EQ(time[5], ':');
  EXPECT_EQ(Utilities::getCurrentDate(""), "");
}

TEST(Utilities, PathsAndPlatformFacts) {
  ResourceSandbox sandbox;
  EXPECT_EQ(Utilities::getLibAppSupportDir(), engine::FileUtils::getInstance()->getWritablePath());
  EXPECT_EQ(Utilities::getBaseResourcesPath(), ResourceSandbox::unpacked());
  EXPECT_EQ(Utilities::getLibCacheDir(), "");
  EXPECT_EQ(Utilities::deviceName(), "Android");
  EXPECT_EQ(Utilities::deviceType(), GameUtils::GameConfigs::kDeviceType);
  EXPECT_EQ(Utilities::deviceTypeByRelresolution(), "iPhone_3.5_r");
  EXPECT_TRUE(Utilities::isUsingFNT("fonts/score.fnt"));
  EXPECT_FALSE(Utilities::isUsingFNT("fonts/DejaVuSans.ttf"));
}

}  // namespace
