/*
 * Loads the shipped default.plist once and checks that the expected keys exist and that the tables
 * reach as far as the level, room, symbol and win-chance numbers used to index them. The accessors
 * give 0 or null for what is missing, so most checks ask for a positive or rising value, which a
 * table that is too short cannot supply. The last test reads room 1's miniGame.plist directly
 * through PlistReader.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "libs/GameUtils/include/GameConfigs.h"

using GameUtils::GameConfigs;

// The configuration the game ships: every key present and consistent with how the game
// indexes it.
namespace {

// The static local is loaded on the first call and keeps its own reference, so the tests share one
// instance and must not change it.
engine::RefPtr<GameConfigs> shipped() {
  static engine::RefPtr<GameConfigs> c =
      GameConfigs::createWithFile(std::string(LUMORA_SOURCE_DIR) + "/content/configs/default.plist");
  return c;
}

TEST(DefaultConfig, HoldsEveryKey) {
  const auto keys = shipped()->getResourceReader().getAllKeys();
  const std::set<std::string> have(keys.begin(), keys.end());
  for (const char* key :
       {"deviceConfig", "gameRooms", "achievements", "symbolConfigs", "bonusWheelConfigs", "tableViewRowLimit",
        "defaultUserLevel", "defaultUserLevelMax", "defaultUserCoin", "levelTotalExp", "winDial", "bonusCoinNewbie",
        "betCoins", "InGameScatterFreeSpin", "defaultBetLine", "defaultAutoSpin", "gameRoomStarLevel",
        "bonusFirstEntrance", "defaultUpgradeExtraBonusJackpotCoins", "defaultUpgradeExtraBonusBonusPoolPercentage",
        "defaultUpgradeExtraBonusFreeSpinAmount", "defaultWinChance", "defaultRoomLineBet",
        "defaultLaunchGameSpinTimeForWinChance", "defaultFixedResultFiveOfAKindMax", "messageSourcePath",
        "defaultOutOfCoinPopupShowNextIntervalInSecond", "defaultSpecialWinShowNextInterval", "userIdPadding",
        "bonusTime", "facebookFriendBonus", "noOfBGM"})
    EXPECT_TRUE(have.count(key)) << key;
}

TEST(DefaultConfig, TablesCoverWhatTheGameIndexes) {
  engine::RefPtr<GameConfigs> c = shipped();
  const int maxLevel = c->getDefaultUserLevelMax();
  EXPECT_EQ(maxLevel, 100);
  EXPECT_GE(c->getDefaultUserLevel(), 1);
  EXPECT_GT(c->getDesignedWidth(), 0);
  ASSERT_NE(c->getResourceReader().getArray("betCoins"), nullptr);
  // The highest entry needed is maxLevel + 6: level 1 takes its maximum bet from entry 7, so level
  // 100 takes it from entry 106, which requires 107 entries.
  EXPECT_GE(static_cast<int>(c->getResourceReader().getArray("betCoins")->size()), maxLevel + 7);
  for (int i = 1; i < maxLevel + 7; ++i) EXPECT_GT(c->getBetCoins(i), c->getBetCoins(i - 1)) << i;
  // An index past the end reads as 0, so a table that stops before level 100 fails here as surely
  // as one that does not rise.
  for (int level = 1; level < maxLevel; ++level)
    EXPECT_GT(c->getLevelTotalExp(level + 1), c->getLevelTotalExp(level)) << level;
  EXPECT_EQ(c->getDefaultWinChance()->size(), 14u);
  for (int k = 0; k < 14; ++k) EXPECT_GT(c->getDefaultWinChanceByCase(k), 0.5f) << k;

  // ASSERT rather than EXPECT, because the next line dereferences the pointer.
  ASSERT_NE(c->getGameRoomArray(), nullptr);
  EXPECT_GE(c->getGameRoomArray()->size(), 8u);
  for (int room = 1; room <= 8; ++room) {
    EXPECT_GT(c->getMaxBetCoins(room), 0) << room;
    EXPECT_GT(c->getDefaultRoomLineBet(room), 0) << room;
  }
  EXPECT_EQ(c->getAchievementCount() > 0, true);
  for (int g = 1; g <= 30; ++g) EXPECT_NE(c->getAchievement("group" + std::to_string(g)), nullptr) << g;

  int regular = 0;
  for (const engine::Value& s : *c->getSymbolWeightArray()) {
    const int id = GameUtils::PlistReader::toInteger(s["key"]);
    EXPECT_EQ(s["weight"].size(), 5u) << id;
    // Entries with an id below 11 have just their five weights checked; a three-of-a-kind payout
    // is demanded from 11 upwards.
    if (id >= 11) {
      ++regular;
      EXPECT_GT(c->getSymbolPayout(id, "winOdds3"), 0) << id;
    }
  }
  EXPECT_GE(regular, 8);
  EXPECT_EQ(c->getScatterFreeSpin(0) > 0, true);

  const engine::ValueMap* wheel = c->getBonusWheelArray();
  ASSERT_NE(wheel, nullptr);
  const engine::Value& items = wheel->at("items");
  // An empty list has to stop the test here, since size() - 1 below would not be a valid index.
  ASSERT_GT(items.size(), 0u);
  EXPECT_EQ(GameUtils::PlistReader::toInteger(items.at(items.size() - 1)["chance"]),
            GameUtils::PlistReader::toInteger(wheel->at("randomNumber")));
  for (const char* kind : {"bigWin", "freeSpin", "fiveKind"})
    EXPECT_GT(c->getDefaultSpecialWinShownNextIntervalInSecond(kind), 0) << kind;
}

TEST(DefaultConfig, RoomOneMiniGame) {
  GameUtils::PlistReader r(std::string(LUMORA_SOURCE_DIR) + "/content/rm001/data/miniGame.plist");
  EXPECT_EQ(r.getInteger("gameType"), 1);
  for (int round = 1; round <= 5; ++round) {
    const std::string key = "resultRound" + std::to_string(round);
    // The four shares of a round may add up to 100 at most. Absent shares count as 0, so a round
    // without figures ends at 0 and fails the lower bound.
    int sum = 0;
    for (const char* level : {"level2Result", "level3Result", "level4Result", "level5Result"})
      sum += r.getInteger(key, level);
    EXPECT_GT(sum, 0) << key;
    EXPECT_LE(sum, 100) << key;
  }
  EXPECT_GT(r.getInteger("resultLevel5Score"), r.getInteger("resultLevel2Score"));
}

}  // namespace
