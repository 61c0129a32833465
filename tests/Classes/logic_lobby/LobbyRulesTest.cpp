/*
 * Checks four independent rule sets of the lobby: what a room tile shows and does when tapped,
 * where tiles sit on their pages, when a touch still counts as a tap, and how a coin amount counts
 * up to a new value. The tile rules run from one table that feeds the same status, download state
 * and switch to both view and tap.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/logic/lobby/CoinCountUp.h"
#include "Classes/logic/lobby/LobbyPageLayout.h"
#include "Classes/logic/lobby/RoomTileRules.h"
#include "Classes/logic/lobby/TapTracker.h"

namespace {

using Tap = RoomTileRules::Tap;
using View = RoomTileRules::View;

struct TileCase {
  const char* status;
  bool downloaded;
  bool enabled;
  View view;
  Tap tap;
};

// The lock button and the unlock level share one argument, so no row of the table can expect one
// without the other.
View v(bool unlocked, bool download, bool upgrade, bool stars, bool lock) {
  View out;
  out.unlockedTile = unlocked;
  out.lockedTile = !unlocked;
  out.downloadButton = download;
  out.upgradeButton = upgrade;
  out.stars = stars;
  out.lockButton = out.unlockLevel = lock;
  return out;
}

class TileStateTest : public ::testing::TestWithParam<TileCase> {};

TEST_P(TileStateTest, StatusDownloadAndSwitchDecideWhatShowsAndWhatATapDoes) {
  const TileCase c = GetParam();
  EXPECT_EQ(RoomTileRules::view(c.status, c.downloaded, c.enabled), c.view);
  EXPECT_EQ(RoomTileRules::tap(c.status, c.downloaded, c.enabled), c.tap);
}

// For ACTIVE and UPGRADEABLE a missing download comes first and hides the stars and the upgrade
// button. Switching a room off takes away the tap, the stars and the lock, but leaves the download
// and upgrade buttons showing.
INSTANTIATE_TEST_SUITE_P(
    Table, TileStateTest,
    ::testing::Values(TileCase{"ROOM__ACTIVE", false, true, v(true, true, false, false, false), Tap::Download},
                      TileCase{"ROOM__UPGRADEABLE", false, false, v(true, true, false, false, false), Tap::None},
                      TileCase{"ROOM__UPGRADEABLE", true, true, v(true, false, true, false, false), Tap::EnterRoom},
                      TileCase{"ROOM__UPGRADEABLE", true, false, v(true, false, true, false, false), Tap::None},
                      TileCase{"ROOM__ACTIVE", true, true, v(true, false, false, true, false), Tap::EnterRoom},
                      TileCase{"ROOM__ACTIVE", true, false, v(true, false, false, false, false), Tap::None},
                      TileCase{"", true, true, v(false, false, false, false, true), Tap::UnlockOffer},
                      TileCase{"ROOM__LOCKED", false, true, v(false, false, false, false, true), Tap::UnlockOffer},
                      TileCase{"", false, false, v(false, false, false, false, false), Tap::None}));

TEST(LobbyPageLayoutTest, SevenRoomsMakeTwoPagesWithTheSeventhUpperLeftOnTheSecond) {
  EXPECT_EQ(LobbyPageLayout::pageCount(7), 2);
  EXPECT_EQ(LobbyPageLayout::pageCount(6), 1);
  EXPECT_EQ(LobbyPageLayout::pageCount(12), 2);
  EXPECT_EQ(LobbyPageLayout::pageCount(0), 0);
  const auto first = LobbyPageLayout::tilePosition(0, 480.0f);
  const auto fourth = LobbyPageLayout::tilePosition(3, 480.0f);
  const auto seventh = LobbyPageLayout::tilePosition(6, 480.0f);
  EXPECT_FLOAT_EQ(first.x, 110.0f);
  EXPECT_FLOAT_EQ(first.y, 170.0f);
  EXPECT_FLOAT_EQ(fourth.x, 110.0f);
  EXPECT_FLOAT_EQ(fourth.y, 70.0f);
  // Index 6 is the first tile of the second page, so it gets the place of tile 0 moved right by
  // one page width.
  EXPECT_FLOAT_EQ(seventh.x, 110.0f + 480.0f);
  EXPECT_FLOAT_EQ(seventh.y, 170.0f);
  EXPECT_FLOAT_EQ(LobbyPageLayout::tilePosition(5, 568.0f).x, 110.0f + 2 * 137.0f);
}

TEST(LobbyPageLayoutTest, OnlyALastStepBeyondTenPointsTurnsThePage) {
  EXPECT_EQ(LobbyPageLayout::swipeDirection(10.0f), 0);
  EXPECT_EQ(LobbyPageLayout::swipeDirection(-10.0f), 0);
  EXPECT_EQ(LobbyPageLayout::swipeDirection(10.5f), -1);
  EXPECT_EQ(LobbyPageLayout::swipeDirection(-10.5f), 1);
  EXPECT_EQ(LobbyPageLayout::swipeDirection(0.0f), 0);
}

TEST(TapTrackerTest, StepsOfTenAndEightyInTotalStillTap) {
  TapTracker t;
  t.begin();
  // Eight steps of 10 meet both limits exactly, and both still allow the tap; the next half point
  // breaks the total.
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(t.move(10.0f, -10.0f));  // 80 on each axis
  EXPECT_FALSE(t.move(0.5f, 0.0f));                                 // 80.5 in total
  t.begin();
  EXPECT_TRUE(t.isAlive());
  // begin cleared the 80 points, so this fails on the single step alone.
  EXPECT_FALSE(t.move(0.0f, 10.01f));
  t.begin();
  t.cancel();  // held too long
  EXPECT_FALSE(t.isAlive());
}

TEST(CoinCountUpTest, TwentyStepsEndingOnTheExactValue) {
  for (double to : {1234.56, 0.01, -5000.0}) {
    CoinCountUp c;
    ASSERT_TRUE(c.start(1000.0, to));
    int steps = 0;
    double shown = 0.0;
    while (c.running()) {
      shown = c.step();
      ++steps;
      ASSERT_LE(steps, CoinCountUp::kSteps);
    }
    EXPECT_EQ(steps, CoinCountUp::kSteps) << to;
    // Compared exactly, since adding up twentieths of the difference could end a rounding error
    // away from 1234.56.
    EXPECT_EQ(shown, to);
  }
  CoinCountUp same;
  EXPECT_FALSE(same.start(50.0, 50.0));
}

}  // namespace
