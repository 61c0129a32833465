/*
 * Checks the bonus wheel's rules: a random number becomes a draw from 1 to the total, the draw
 * picks an item by cumulative chance, and the item's segments give the angle to stop at. The
 * countdown and the friends' bonus are separate calculations. Time and random numbers are
 * arguments, so no clock or generator is needed.
 */
#include <gtest/gtest.h>

#include "Classes/logic/wheel/BonusWheelRules.h"

namespace {

// Chances are running totals: draws 1 to 50, 51 to 80 and 81 to 100 go to the three items, shares
// of 50, 30 and 20 percent.
BonusWheelSettings threeItems() {
  BonusWheelSettings s;
  s.secDuration = 3600;
  s.randomNumber = 100;
  s.items = {{50, {0, 3}, 1000}, {80, {1}, 2000}, {100, {17}, 5000}};
  return s;
}

TEST(BonusWheelRulesTest, DrawsSplitAlongTheCumulativeChances) {
  const BonusWheelSettings s = threeItems();
  struct Case {
    std::uint32_t rand;
    int drawn, item;
  };
  const Case cases[] = {{0, 1, 0}, {49, 50, 0}, {50, 51, 1}, {79, 80, 1}, {80, 81, 2}, {99, 100, 2}, {199, 100, 2}};
  for (const Case& c : cases) {
    const int drawn = BonusWheelRules::draw(s.randomNumber, c.rand);
    EXPECT_EQ(drawn, c.drawn) << c.rand;
    EXPECT_EQ(BonusWheelRules::chooseItem(s, drawn), c.item) << c.rand;
  }
  // A configuration whose last chance falls short of the total still pays its last prize.
  BonusWheelSettings short_ = s;
  short_.items.back().chance = 90;
  EXPECT_EQ(BonusWheelRules::chooseItem(short_, 95), 2);
  EXPECT_EQ(BonusWheelRules::chooseItem(BonusWheelSettings{}, 1), -1);
  // A total of zero yields 0, below the lowest regular draw of 1.
  EXPECT_EQ(BonusWheelRules::draw(0, 7), 0);
}

// Segments are 20 degrees apart and the random number wraps over the item's list: 5 % 2 picks the
// second entry, segment 3, at 60 degrees.
TEST(BonusWheelRulesTest, StopsOnOneOfTheItemsSegments) {
  const BonusWheelSettings s = threeItems();
  EXPECT_FLOAT_EQ(BonusWheelRules::stopAngle(s.items[0], 0), 0.0f);
  EXPECT_FLOAT_EQ(BonusWheelRules::stopAngle(s.items[0], 1), 60.0f);
  EXPECT_FLOAT_EQ(BonusWheelRules::stopAngle(s.items[0], 5), 60.0f);
  EXPECT_FLOAT_EQ(BonusWheelRules::stopAngle(s.items[2], 123), 340.0f);
  EXPECT_FLOAT_EQ(BonusWheelRules::stopAngle(BonusWheelSettings::Item{}, 3), 0.0f);
}

TEST(BonusWheelRulesTest, CountdownFromTheStoredCollectionTime) {
  const std::int64_t now = 1'700'000'000;
  // Collected ten minutes ago with a one-hour wait: 50 minutes left.
  const std::int64_t stored = BonusWheelRules::storedTime(now - 600);
  EXPECT_EQ(BonusWheelRules::remainingSeconds(3600, stored, now), 3000);
  EXPECT_EQ(BonusWheelRules::countdownText(2999), "00:49:59");
  // Never collected: due at once.
  EXPECT_LE(BonusWheelRules::remainingSeconds(3600, 0, now), 0);
  // The hours are a time of day: they wrap at 24.
  EXPECT_EQ(BonusWheelRules::countdownText(90000), "01:00:00");
  EXPECT_EQ(BonusWheelRules::countdownText(0), "00:00:00");
}

TEST(BonusWheelRulesTest, FriendsBonusPerInstalledFriend) {
  EXPECT_DOUBLE_EQ(BonusWheelRules::friendsBonus(100, 3), 300.0);
  EXPECT_DOUBLE_EQ(BonusWheelRules::friendsBonus(100, 0), 0.0);
}

}  // namespace
