#include <gtest/gtest.h>

#include <ctime>

#include "engine/platform/Clock.h"

using engine::Clock;

TEST(ClockTest, FixedClockMovesOnlyWhenAdvanced) {
  Clock::setNow(1700000000);
  EXPECT_TRUE(Clock::isFixed());
  EXPECT_EQ(Clock::now(), 1700000000);
  EXPECT_EQ(Clock::nowMilliseconds(), 1700000000000);
  Clock::advanceMilliseconds(5399 * 1000 + 999);
  EXPECT_EQ(Clock::now(), 1700005399);
  Clock::advance(1);
  EXPECT_EQ(Clock::nowMilliseconds(), 1700005400999);
  Clock::setNowMilliseconds(-1);  // whole seconds round down, also before the epoch
  EXPECT_EQ(Clock::now(), -1);
  Clock::useSystemTime();
  EXPECT_FALSE(Clock::isFixed());
}

TEST(ClockTest, SystemTimeAgreesWithTheOperatingSystem) {
  Clock::useSystemTime();
  const std::int64_t before = std::time(nullptr);
  const std::int64_t now = Clock::now();
  EXPECT_GE(now, before);
  EXPECT_LE(now, std::time(nullptr));
  Clock::advance(60);  // fixes the clock a minute ahead
  EXPECT_GE(Clock::now(), before + 60);
  EXPECT_LE(Clock::now(), std::time(nullptr) + 60);
  Clock::useSystemTime();
}
