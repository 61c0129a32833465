/*
 * Pins down the arithmetic of round prizes and of the timers that expire a jackpot, pace popups
 * and print durations. The draws take their random number, and the time checks their current time,
 * as arguments, so the expected values are fixed without a generator or clock to set up. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "Classes/logic/round/RoundPrizes.h"
#include "Classes/logic/round/RoundTimers.h"

namespace {

TEST(RoundPrizesTest, ChestPaysTwoToFiveTimesTheBetEquallyOften) {
  std::set<float> prizes;
  for (std::uint32_t r = 0; r < 8; ++r) prizes.insert(RoundPrizes::treasureChest(50.0f, r));
  EXPECT_EQ(prizes, (std::set<float>{100, 150, 200, 250}));
  EXPECT_EQ(RoundPrizes::treasureChest(50.0f, 0xffffffffu), 250.0f);
}

// The multipliers are 3 to 8. With 2000 all six show, 6000 to 16000; with 1000 the products 3000
// and 4000 are raised to the floor of 5000, which leaves four distinct values.
TEST(RoundPrizesTest, JackpotSeedHasFloorAndSixMultipliers) {
  std::set<float> at1000, at2000;
  for (std::uint32_t r = 0; r < 12; ++r) {
    at1000.insert(RoundPrizes::jackpotSeed(1000.0f, r));
    at2000.insert(RoundPrizes::jackpotSeed(2000.0f, r));
  }
  EXPECT_EQ(at1000, (std::set<float>{5000, 6000, 7000, 8000}));
  EXPECT_EQ(at2000, (std::set<float>{6000, 8000, 10000, 12000, 14000, 16000}));
  EXPECT_EQ(RoundPrizes::jackpotSeed(0.0f, 5), 5000.0f);
}

TEST(RoundPrizesTest, JackpotAddUpIsClampedBetweenFourAndSevenTenths) {
  const float expected[10] = {40, 40, 40, 40, 40, 50, 60, 70, 70, 70};
  for (std::uint32_t r = 0; r < 10; ++r) {
    // The last digit of the random number gives the tenths: 12 would give 0.2 and is raised to
    // 0.4, 15 gives 0.5, 19 is cut to 0.7.
    EXPECT_FLOAT_EQ(RoundPrizes::jackpotAddUp(100.0f, r + 10u), expected[r]) << r;
  }
}

TEST(RoundPrizesTest, BonusPoolBoxAndRoomLevelExtra) {
  std::set<float> prizes;
  for (long r = 0; r < 4; ++r) prizes.insert(RoundPrizes::bonusPoolBox(15, r, 0, 0.1f));
  EXPECT_EQ(prizes, (std::set<float>{1350, 1800, 2250, 2700}));  // 90 to 180 x 15
  EXPECT_FLOAT_EQ(RoundPrizes::bonusPoolBox(15, 0, 2, 0.1f), 1350.0f * 1.2f);
}

TEST(RoundPrizesTest, ExtrasAndBigWinThreshold) {
  EXPECT_EQ(RoundPrizes::scatterFreeSpins(10, 0, 2), 10);
  EXPECT_EQ(RoundPrizes::scatterFreeSpins(10, 3, 2), 16);
  EXPECT_TRUE(RoundPrizes::isBigWin(150.0f, 30.0f));  // exactly five times
  EXPECT_FALSE(RoundPrizes::isBigWin(149.99f, 30.0f));
  // Zero does reach five times zero, so a win of nothing has to be excluded separately.
  EXPECT_FALSE(RoundPrizes::isBigWin(0.0f, 0.0f));
}

TEST(RoundTimersTest, JackpotRunsForAnHourExactly) {
  EXPECT_FALSE(RoundTimers::isJackpotExpired(1000 + 3599, 1000));
  EXPECT_TRUE(RoundTimers::isJackpotExpired(1000 + 3600, 1000));
  EXPECT_EQ(RoundTimers::jackpotSecondsLeft(1000 + 3599, 1000), 1);
  EXPECT_EQ(RoundTimers::jackpotSecondsLeft(1000 + 9999, 1000), 0);
}

// Reaching the interval is not enough: 600 seconds after 1000 nothing is due, one second later it
// is. The jackpot differs, expiring at exactly 3600.
TEST(RoundTimersTest, PopupsAreDueOnlyAfterTheirInterval) {
  EXPECT_FALSE(RoundTimers::isTimeToShowOutOfCoinPopup(1600, 1000, 600, 50.0f, 1.0f));
  EXPECT_TRUE(RoundTimers::isTimeToShowOutOfCoinPopup(1601, 1000, 600, 50.0f, 1.0f));
  EXPECT_TRUE(RoundTimers::isTimeToShowOutOfCoinPopup(1000, 1000, 600, 0.5f, 1.0f));  // below the smallest step
  EXPECT_FALSE(RoundTimers::isTimeToShowSpecialWinSharePopup(2800, 1000, 1800));
  EXPECT_TRUE(RoundTimers::isTimeToShowSpecialWinSharePopup(2801, 1000, 1800));
}

TEST(RoundTimersTest, CountdownFormat) {
  EXPECT_EQ(RoundTimers::formatCountdown(43200), "12:00:00");
  EXPECT_EQ(RoundTimers::formatCountdown(3661), "1:01:01");
  EXPECT_EQ(RoundTimers::formatCountdown(-5), "0:00:00");
  EXPECT_EQ(RoundTimers::secondsLeft(100, 150), 0);
}

// The largest unit that divides the seconds evenly is used, so 5400 reads as 90 minutes; zero is
// the exception and stays in seconds.
TEST(RoundTimersTest, TimeLimitTextFollowsTheConfiguredSeconds) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {43200, "12 hours"}, {3600, "1 hour"}, {600, "10 minutes"}, {60, "1 minute"},
      {5400, "90 minutes"}, {90, "90 seconds"}, {172800, "2 days"}, {0, "0 seconds"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(RoundTimers::formatTimeLimit(seconds), text) << seconds;
}

}  // namespace
