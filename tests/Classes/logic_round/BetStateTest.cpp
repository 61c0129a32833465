#include <gtest/gtest.h>

#include <vector>

#include "Classes/logic/round/BetState.h"

namespace {

// Steps 1..20 with a few repeats removed so each value names one index.
std::vector<double> steps() {
  return {1, 2, 3, 4, 5, 8, 10, 15, 16, 17, 18, 19, 20, 22, 24, 26, 28, 30};
}

TEST(BetStateTest, LinesStartAtDefaultStepUpAndWrapFromThirty) {
  BetState bet(steps(), 30, 1);
  EXPECT_FALSE(bet.changeBetLines());
  EXPECT_EQ(bet.getBetLines(), 30);
  EXPECT_TRUE(bet.changeBetLines());  // 30 -> 1 hides every line first
  EXPECT_EQ(bet.getBetLines(), 1);
  EXPECT_FALSE(bet.changeBetLines());
  EXPECT_EQ(bet.getBetLines(), 2);
}

TEST(BetStateTest, LevelOnePlayerCyclesThroughEightSteps) {
  BetState bet(steps(), 30, 0);  // room default 0: the stepping rule from index 0
  std::vector<double> seen;
  for (int i = 0; i < 9; ++i) {
    bet.changeBetCoins(1);
    seen.push_back(bet.getBetCoins());
  }
  EXPECT_EQ(seen, (std::vector<double>{1, 2, 3, 4, 5, 8, 10, 15, 1}));
}

// A default that is no step of the level (6, or one capped to the largest step) leaves the
// index at the largest step, which the next press takes.
TEST(BetStateTest, RoomDefaultIsCappedByLevelAndNextPressTakesTheStepAfterIt) {
  struct Case {
    int level;
    double roomDefault;
    double first;
    double second;
  };
  for (const Case& c : {Case{1, 5, 5, 8}, Case{1, 60, 15, 15}, Case{3, 10, 10, 15}, Case{1, 6, 6, 15}}) {
    BetState bet(steps(), 30, c.roomDefault);
    bet.changeBetCoins(c.level);
    EXPECT_EQ(bet.getBetCoins(), c.first) << "level " << c.level << " default " << c.roomDefault;
    bet.changeBetCoins(c.level);
    EXPECT_EQ(bet.getBetCoins(), c.second) << "level " << c.level << " default " << c.roomDefault;
  }
}

TEST(BetStateTest, BetMaxTakesThirtyLinesAndLevelsLargestStepThenWrapsNextPress) {
  BetState bet(steps(), 1, 1);
  bet.changeBetLines();
  bet.changeBetCoins(2);
  bet.betMax(2);
  EXPECT_EQ(bet.getBetLines(), 30);
  EXPECT_EQ(bet.getBetCoins(), 16.0f);  // "betCoins"[2 + 6]
  EXPECT_EQ(bet.getBetCoinTotal(), 480.0f);
  bet.changeBetCoins(2);
  EXPECT_EQ(bet.getBetCoins(), 1.0f);
}

TEST(BetStateTest, LoweringTakesCoinStepsFirstThenLines) {
  BetState bet(steps(), 30, 0);
  bet.changeBetLines();
  bet.betMax(1);  // 30 x 15 = 450
  EXPECT_TRUE(bet.autoLowerBet(100.0f));
  EXPECT_EQ(bet.getBetCoins(), 3.0f);  // 30 x 3 = 90
  EXPECT_EQ(bet.getBetLines(), 30);

  EXPECT_TRUE(bet.autoLowerBet(12.5f));  // smallest step 1, then lines down to 12
  EXPECT_EQ(bet.getBetCoins(), 1.0f);
  EXPECT_EQ(bet.getBetLines(), 12);
  EXPECT_EQ(bet.getCountClickedBetCoins(), 0);

  EXPECT_TRUE(bet.autoLowerBet(0.5f));  // cannot fit: one line of the smallest step
  EXPECT_EQ(bet.getBetLines(), 1);
  EXPECT_FALSE(bet.autoLowerBet(0.0f));  // no coins: nothing is lowered
  EXPECT_FALSE(bet.autoLowerBet(50.0f));
}

}  // namespace
