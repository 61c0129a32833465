/*
 * Checks player level and room progression against one shared configuration: the walk over the
 * levels that an amount of experience reaches, the rooms this unlocks, the bar inside a room's
 * star level, and the effects of a star upgrade. Experience is a running total, so level starts
 * are absolute, while star levels list only what each one needs by itself. The room bar therefore
 * takes two calls, one that removes the completed star levels and one that turns the rest into a
 * percentage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/logic/progression/LevelProgression.h"
#include "Classes/logic/progression/RoomProgression.h"
#include "Classes/logic/progression/RoomUpgrade.h"

namespace {

// Levels start at 0, 100, 300, 600, 1000, ... (index = level); highest level 12.
ProgressionConfig config() {
  ProgressionConfig c;
  // Fourteen entries cover levels 0 to 13, one more than the highest level, so a walk that ignored
  // defaultUserLevelMax would go on to 13 instead of stopping at 12.
  c.levelTotalExp = {0, 0, 100, 300, 600, 1000, 1500, 2100, 2800, 3600, 4500, 5500, 6600, 7800};
  c.defaultUserLevelMax = 12;
  // Entry i holds (i + 1) * 10, from 10 to 200, so a wrong index shows up as a wrong bet.
  for (int i = 0; i < 20; ++i) c.betCoins.push_back(static_cast<float>((i + 1) * 10));
  c.gameRoomStarLevel = {100, 200, 400, 800, 1600};
  c.upgradeExtraJackpotCoins = 2000;
  c.upgradeExtraBonusPoolPercentage = 0.1f;
  c.upgradeExtraFreeSpinAmount = 2;
  // Rooms 3 and 4 both need level 5, which lets a test see that a level-up takes one room and
  // leaves the other.
  c.rooms = {{1, 1, "imgRoom1"}, {2, 3, "imgRoom2"}, {3, 5, "imgRoom3"}, {4, 5, "imgRoom4"}, {5, 8, "imgRoom5"}};
  return c;
}

}  // namespace

// ---- level-up walk ---------------------------------------------------------------------------

struct WalkCase {
  const char* name;
  float experience;
  int level;
  std::vector<int> expectedLevels;
};

class LevelUpWalk : public ::testing::TestWithParam<WalkCase> {};

// One call returns all due levels. At 1000 experience and level 1 the starts 100, 300, 600 and
// 1000 are reached, so four steps come back, with rewards 300, 450, 600 and 750.
TEST_P(LevelUpWalk, OneStepPerLevelWithItsOwnRewardAndBetStep) {
  const WalkCase& c = GetParam();
  const ProgressionConfig cfg = config();
  const auto steps = LevelProgression::levelUps(c.experience, c.level, cfg);
  ASSERT_EQ(steps.size(), c.expectedLevels.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const int n = c.expectedLevels[i];
    EXPECT_EQ(steps[i].level, n);
    EXPECT_FLOAT_EQ(steps[i].reward, n * 150.0f);
    // A new level n opens bet step n + 6: level 2 gets index 8, which is 90.
    EXPECT_FLOAT_EQ(steps[i].newBetStep, cfg.betCoins[static_cast<std::size_t>(n + 6)]);
  }
  // Applying the steps has to settle the player: nothing may be due any more at the level reached.
  EXPECT_EQ(LevelProgression::isLevelUpDue(c.experience, c.level + static_cast<int>(steps.size()), cfg), false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelUpWalk,
    ::testing::Values(WalkCase{"belowNextThreshold", 99.0f, 1, {}},
                      WalkCase{"exactlyAtThreshold", 100.0f, 1, {2}},
                      WalkCase{"severalThresholdsAtOnce", 1000.0f, 1, {2, 3, 4, 5}},
                      WalkCase{"stopsAtHighestLevel", 1e9f, 10, {11, 12}},
                      WalkCase{"nothingAtHighestLevel", 1e9f, 12, {}},
                      WalkCase{"levelWithoutConfiguredStartEndsWalk", 1e9f, 13, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelProgression, RewardAtLevelTenIs1500) { EXPECT_FLOAT_EQ(LevelProgression::reward(10), 1500.0f); }

TEST(LevelProgression, MissingStepsAndLevelStartsGiveNothing) {
  ProgressionConfig cfg = config();
  cfg.betCoins.resize(8);  // steps up to index 7: level 1 only
  EXPECT_FLOAT_EQ(LevelProgression::newBetStep(1, cfg), 80.0f);
  // Level 2 needs index 8, just past the eight steps left, and gets 0 instead of a read beyond the
  // end.
  EXPECT_FLOAT_EQ(LevelProgression::newBetStep(2, cfg), 0.0f);
  cfg.levelTotalExp.resize(3);  // levels 0..2 configured: no walk past level 2 however much experience
  EXPECT_EQ(LevelProgression::levelUps(1e9f, 1, cfg).size(), 1u);
}

TEST(LevelProgression, BarIsFullAtTheHighestLevel) {
  const ProgressionConfig cfg = config();
  EXPECT_FLOAT_EQ(LevelProgression::barPercentage(0.0f, 12, cfg.defaultUserLevelMax), 100.0f);
  EXPECT_FLOAT_EQ(LevelProgression::barPercentage(42.5f, 11, cfg.defaultUserLevelMax), 42.5f);
}

// ---- unlocks -----------------------------------------------------------------------------------

TEST(RoomProgression, LevelUpUnlocksOnlyTheFirstLockedRoomOfThatLevel) {
  const ProgressionConfig cfg = config();
  // One status per room, in the order of cfg.rooms; an empty one means locked.
  std::vector<std::string> statuses = {"ROOM__ACTIVE", "", "", "", ""};
  auto room = RoomProgression::roomUnlockedByLevelUp(5, cfg, statuses);
  ASSERT_TRUE(room.has_value());
  EXPECT_EQ(room->gameRoomId, 3);
  EXPECT_EQ(room->imgKey, "imgRoom3");

  statuses[2] = "ROOM__ACTIVE";  // room 3 done: the next level-up to 5 would take room 4
  EXPECT_EQ(RoomProgression::roomUnlockedByLevelUp(5, cfg, statuses)->gameRoomId, 4);
  statuses[3] = "ROOM__UPGRADEABLE";
  EXPECT_FALSE(RoomProgression::roomUnlockedByLevelUp(5, cfg, statuses).has_value());
  // A level that unlocks nothing, and a level below a room's requirement.
  EXPECT_FALSE(RoomProgression::roomUnlockedByLevelUp(4, cfg, statuses).has_value());
  // Missing statuses count as locked.
  EXPECT_EQ(RoomProgression::roomUnlockedByLevelUp(8, cfg, {})->gameRoomId, 5);
}

struct LobbyCase {
  int levelRequired;
  const char* status;
  int playerLevel;
  bool unlocks;
};

class LobbyCatchUp : public ::testing::TestWithParam<LobbyCase> {};

// Takes rooms at or below the player's level, not just equal to it, so a room of level 3 still
// opens for a player at level 7. Rooms already ACTIVE or UPGRADEABLE stay out, while ROOM__LOCKED
// counts like an empty status.
TEST_P(LobbyCatchUp, LockedRoomsAtOrBelowThePlayerLevelUnlock) {
  const LobbyCase& c = GetParam();
  EXPECT_EQ(RoomProgression::isUnlockedInLobby(c.levelRequired, c.status, c.playerLevel), c.unlocks);
}

INSTANTIATE_TEST_SUITE_P(Cases, LobbyCatchUp,
                         ::testing::Values(LobbyCase{5, "", 5, true}, LobbyCase{3, "", 7, true},
                                           LobbyCase{6, "", 5, false}, LobbyCase{3, "ROOM__ACTIVE", 7, false},
                                           LobbyCase{3, "ROOM__UPGRADEABLE", 7, false},
                                           LobbyCase{3, "ROOM__LOCKED", 7, true}));

// ---- room bar --------------------------------------------------------------------------------

struct BarCase {
  float experience;
  int starLevel;
  float percentage;
};

class RoomBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(RoomBar, ProgressInsideTheStarLevel) {
  const BarCase& c = GetParam();
  const ProgressionConfig cfg = config();
  // At star level 3 with 1100 experience, 100 + 200 + 400 are taken off, and the remaining 400 of
  // the 800 needed make 50 percent.
  const double progress = RoomProgression::progressInStarLevel(c.experience, c.starLevel, cfg);
  EXPECT_FLOAT_EQ(RoomProgression::barPercentage(progress, c.starLevel, cfg), c.percentage);
}

// Star levels need 100, 200, 400, 800, 1600.
INSTANTIATE_TEST_SUITE_P(Cases, RoomBar,
                         ::testing::Values(BarCase{0.0f, 0, 0.0f}, BarCase{50.0f, 0, 50.0f}, BarCase{100.0f, 0, 100.0f},
                                           // more than the requirement still fills the bar once
                                           BarCase{150.0f, 0, 100.0f},
                                           // after the upgrade the completed level is taken off
                                           BarCase{100.0f, 1, 0.0f}, BarCase{200.0f, 1, 50.0f},
                                           BarCase{700.0f, 3, 0.0f}, BarCase{1100.0f, 3, 50.0f},
                                           BarCase{1500.0f, 4, 0.0f},
                                           // from star level 5 the bar is full
                                           BarCase{3100.0f, 5, 100.0f}, BarCase{0.0f, 5, 100.0f},
                                           // a remainder smaller than a completed level keeps it
                                           BarCase{50.0f, 1, 25.0f}));

TEST(RoomProgression, BarAdvancesByTheBetUpToTheRequirement) {
  const ProgressionConfig cfg = config();
  EXPECT_FLOAT_EQ(RoomProgression::advanceBar(150.0f, 30.0f, 1, cfg), 180.0f);
  EXPECT_FLOAT_EQ(RoomProgression::advanceBar(190.0f, 30.0f, 1, cfg), 200.0f);
}

// ---- upgrades ----------------------------------------------------------------------------------

struct UpgradeCase {
  int before;
  bool jackpotArmed;
  bool inLobby;
  int newLevel;
  int group26;
  float jackpotBonus;
};

class Upgrade : public ::testing::TestWithParam<UpgradeCase> {};

// The extra jackpot is 2000 times the new star level and is granted only when the jackpot is
// armed: going from 2 to 3 gives 6000. group26Add becomes 1 just for the step to star level 5.
TEST_P(Upgrade, Effects) {
  const UpgradeCase& c = GetParam();
  const auto e = RoomUpgrade::upgrade(c.before, c.jackpotArmed, c.inLobby, config());
  EXPECT_EQ(e.newStarLevel, c.newLevel);
  EXPECT_EQ(e.group25Set, 1);
  EXPECT_EQ(e.group26Add, c.group26);
  EXPECT_FLOAT_EQ(e.jackpotBonus, c.jackpotBonus);
  EXPECT_EQ(e.queueUpgradeAction, c.inLobby);
}

INSTANTIATE_TEST_SUITE_P(Cases, Upgrade,
                         ::testing::Values(UpgradeCase{0, false, false, 1, 0, 0.0f},
                                           UpgradeCase{0, true, true, 1, 0, 2000.0f},
                                           UpgradeCase{2, true, false, 3, 0, 6000.0f},
                                           UpgradeCase{3, false, true, 4, 0, 0.0f},
                                           UpgradeCase{4, true, false, 5, 1, 10000.0f},
                                           UpgradeCase{4, false, true, 5, 1, 0.0f}));

TEST(RoomUpgrade, FourToFiveFillsTheBar) {
  const ProgressionConfig cfg = config();
  const auto e = RoomUpgrade::upgrade(4, false, false, cfg);
  // Progress is 0 here, but there is no sixth requirement to measure it against, so the bar reads
  // 100.
  EXPECT_FLOAT_EQ(RoomProgression::barPercentage(0.0, e.newStarLevel, cfg), 100.0f);
}

TEST(RoomUpgrade, OfferShowsWholePercent) {
  ProgressionConfig cfg = config();
  cfg.upgradeExtraBonusPoolPercentage = 0.29f;  // 28.999998 in single precision
  const auto o = RoomUpgrade::offer(cfg);
  // Cutting the decimals would show 28, so the percentage has to be rounded.
  EXPECT_EQ(o.bonusPoolPercent, 29);
  EXPECT_EQ(o.jackpotCoins, 2000);
  EXPECT_EQ(o.freeSpins, 2);
}
