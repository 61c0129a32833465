#include <gtest/gtest.h>

#include <chrono>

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

// The operating system's precise wall clock in whole seconds. std::time reads the coarse
// clock, which can still show the last second a few milliseconds after the precise one turned.
namespace {
std::int64_t systemSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

TEST(ClockTest, SystemTimeAgreesWithTheOperatingSystem) {
  Clock::useSystemTime();
  const std::int64_t before = systemSeconds();
  const std::int64_t now = Clock::now();
  EXPECT_GE(now, before);
  EXPECT_LE(now, systemSeconds());
  Clock::advance(60);  // fixes the clock a minute ahead
  EXPECT_GE(Clock::now(), before + 60);
  EXPECT_LE(Clock::now(), systemSeconds() + 60);
  Clock::useSystemTime();
}
