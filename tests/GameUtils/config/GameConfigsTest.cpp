/*
 * Exercises GameConfigs against small test plists whose values are known exactly. The fixture's
 * sandbox supplies the built-in files, and single tests add downloaded ones, so the choice of
 * file, the caching and the effect of clean() can be observed. Further tests pin down what the
 * accessors do with indexes outside their tables, with duplicate or unknown symbols and with
 * unknown keys. The last test needs no sandbox: it loads unusable files by path and expects zeros,
 * empty strings and null pointers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/Classes/model/ProfileSandbox.h"
#include "libs/GameUtils/include/GameConfigs.h"

using GameUtils::GameConfigs;

namespace {

const std::string kData = LUMORA_TEST_DATA_DIR;

class GameConfigsTest : public ::testing::Test {
 protected:
  ProfileSandbox sandbox{kData + "/builtin"};
  // The bool argument selects the overload for the general configuration; an int selects the one
  // for rooms. true and 1 are therefore not interchangeable: getInstance(1) gives room 1.
  engine::RefPtr<GameConfigs> config() { return GameConfigs::getInstance(true); }
};

TEST_F(GameConfigsTest, BuiltInFileWhileGameDataVersionIsZero) {
  // The downloaded file is in place from the start, yet it is ignored until the version is above
  // zero and the cached instance has been dropped. Both steps are needed, in either case before
  // the next config() call.
  sandbox.installDownloaded(kData + "/downloaded");
  EXPECT_EQ(config()->getResourceReader().getString("origin"), "builtin");

  UserData::getInstance()->setGameDataVersion(4);
  EXPECT_EQ(config()->getResourceReader().getString("origin"), "builtin");  // cached until clean()
  GameConfigs::clean();
  EXPECT_EQ(config()->getResourceReader().getString("origin"), "downloaded");
  EXPECT_EQ(config()->getDefaultUserCoin(), 7777);
}

TEST_F(GameConfigsTest, SharedAndPrivateInstances) {
  engine::RefPtr<GameConfigs> a = config();
  EXPECT_EQ(a.get(), config().get());
  // false builds a separate instance from the same file, so the values agree while the addresses
  // differ.
  engine::RefPtr<GameConfigs> own = GameConfigs::getInstance(false);
  EXPECT_NE(own.get(), a.get());
  EXPECT_EQ(own->getDefaultUserCoin(), 5000);
  GameConfigs::clean();
  // The comparison is reliable because a still holds the old object: its memory cannot be reused
  // for the new instance.
  EXPECT_NE(config().get(), a.get());
  EXPECT_EQ(a->getDefaultUserCoin(), 5000);  // a holder keeps its instance
}

TEST_F(GameConfigsTest, RoomConfigurationRules) {
  sandbox.installDownloaded(kData + "/downloaded");
  // Room 1 comes from the built-in files although downloaded ones are installed.
  engine::RefPtr<GameConfigs> one = GameConfigs::getInstance(1);
  EXPECT_EQ(one->getInt("gameType"), 1);  // built-in room
  EXPECT_FALSE(one->getConfigType());
  // An id of 0 or below does not name a room but returns the one requested last: room 1 here, and
  // room 3 for the -1 further down.
  EXPECT_EQ(GameConfigs::getInstance(0).get(), one.get());
  EXPECT_EQ(GameConfigs::getInstance(1).get(), one.get());
  engine::RefPtr<GameConfigs> two = GameConfigs::getInstance(2);
  EXPECT_NE(two.get(), one.get());
  EXPECT_EQ(two->getInt("gameType"), 2);
  engine::RefPtr<GameConfigs> three = GameConfigs::getInstance(3);
  EXPECT_EQ(three->getRoomId(), 3);
  EXPECT_EQ(three->getInt("gameType"), 3);
  EXPECT_EQ(three->getInt("resultRound1", "level2Result"), 43);
  EXPECT_EQ(GameConfigs::getInstance(-1).get(), three.get());
  // A room whose package is absent still gives an instance that answers nothing.
  engine::RefPtr<GameConfigs> missing = GameConfigs::getInstance(9);
  EXPECT_EQ(missing->getInt("gameType"), 0);
  EXPECT_FALSE(missing->getBool("gameType"));
}

TEST_F(GameConfigsTest, IndexedArrayAccessors) {
  engine::RefPtr<GameConfigs> c = config();
  struct Case {
    const char* what;
    // Accessors returning int and float share this table; the int results are converted to float,
    // which is exact for the small numbers used.
    std::function<float()> read;
    float expected;
  };
  // Out-of-range handling differs between accessors. Free spins give 0 below the table and the
  // last entry, 20, above it; bets do the reverse, with -3 giving the first entry, 0.5, and 9
  // giving 0. Experience, dial, win chance and room lookups give 0 at either end. The maximum bet
  // for a level reads entry level + 6, so level 3 asks for entry 9, finds none and gives 0.
  const Case cases[] = {
      {"scatter -1", [&] { return c->getScatterFreeSpin(-1); }, 0},
      {"scatter 0", [&] { return c->getScatterFreeSpin(0); }, 5},
      {"scatter 99", [&] { return c->getScatterFreeSpin(99); }, 20},
      {"exp 2", [&] { return c->getLevelTotalExp(2); }, 100},
      {"exp size", [&] { return c->getLevelTotalExp(6); }, 0},
      {"exp -1", [&] { return c->getLevelTotalExp(-1); }, 0},
      {"dial 1", [&] { return c->getWinDial(1); }, 1.5f},
      {"dial 0", [&] { return c->getWinDial(0); }, 0},
      {"dial 3", [&] { return c->getWinDial(3); }, 0},
      {"bet -3", [&] { return c->getBetCoins(-3); }, 0.5f},
      {"bet 7", [&] { return c->getBetCoins(7); }, 99.9f},
      {"bet 9", [&] { return c->getBetCoins(9); }, 0},
      {"max bet level 1", [&] { return c->getMaxBetCoinsByUserLevel(1); }, 99},  // entry 7, integer part
      {"max bet level 2", [&] { return c->getMaxBetCoinsByUserLevel(2); }, 200},
      {"max bet level 3", [&] { return c->getMaxBetCoinsByUserLevel(3); }, 0},
      {"win chance 1", [&] { return c->getDefaultWinChanceByCase(1); }, 1.2f},
      {"win chance -1", [&] { return c->getDefaultWinChanceByCase(-1); }, 0},
      {"win chance 13", [&] { return c->getDefaultWinChanceByCase(13); }, 0},
      {"line bet room 2", [&] { return c->getDefaultRoomLineBet(2); }, 2.5f},
      {"line bet room 0", [&] { return c->getDefaultRoomLineBet(0); }, 0},
      {"max bet room 2", [&] { return c->getMaxBetCoins(2); }, 250},
      {"max bet room 7", [&] { return c->getMaxBetCoins(7); }, 0},
  };
  for (const Case& k : cases) EXPECT_FLOAT_EQ(k.read(), k.expected) << k.what;
}

// Symbols are found by searching the entries for their id, not by position, so the order of
// entries matters when an id occurs twice.
TEST_F(GameConfigsTest, SymbolLookupsUseTheFirstMatchingEntry) {
  engine::RefPtr<GameConfigs> c = config();
  EXPECT_EQ(c->getSymbolPayout(12, "winOdds3"), 10);  // not the later duplicate's 999
  EXPECT_EQ(c->getSymbolPayout(12, "winOdds5"), 200);
  EXPECT_EQ(c->getSymbolPayout(13, "winOdds3"), 0);
  EXPECT_EQ(c->getSymbolPayout(40, "winOdds3"), 0);
  EXPECT_EQ(c->getSymbolWeightOfNthAppearance(12, 0), 100);
  // Appearances count from 0 and the fifth weight serves all later ones: 9 becomes index 4, which
  // holds 60.
  EXPECT_EQ(c->getSymbolWeightOfNthAppearance(12, 9), 60);  // min(n, 4)
  EXPECT_EQ(c->getSymbolWeightOfNthAppearance(13, 3), 0);   // short weight array
  EXPECT_EQ(c->getSymbolWeightOfNthAppearance(40, 0), 0);
  // A negative appearance is not raised to 0, which would have given 100.
  EXPECT_EQ(c->getSymbolWeightOfNthAppearance(12, -1), 0);
  ASSERT_NE(c->getSymbolWeight(9), nullptr);
  EXPECT_EQ(c->getSymbolWeight(9)->size(), 5u);
  ASSERT_NE(c->getSymbolWeight(40), nullptr);  // no match: the last entry's weights
  // Two weights instead of five show that the fallback entry was returned. The lookup by
  // appearance has no such fallback and gave 0 for symbol 40 above.
  EXPECT_EQ(c->getSymbolWeight(40)->size(), 2u);
  ASSERT_NE(c->getSymbolWeightArray(), nullptr);
  EXPECT_EQ(c->getSymbolWeightArray()->size(), 4u);

  // The pay table takes the symbol and the number of matches, so odds(12, 3) must agree with
  // winOdds3 of the first entry for symbol 12, again not the duplicate's 999.
  const PayTable& table = c->getPayTable();
  EXPECT_EQ(table.odds(12, 3), 10);
  EXPECT_EQ(table.odds(13, 5), 77);
  EXPECT_EQ(table.odds(9, 5), 0);
  EXPECT_EQ(table.scatterFreeSpins(7), 20);
}

TEST_F(GameConfigsTest, AchievementsDeviceAndNamedScalars) {
  engine::RefPtr<GameConfigs> c = config();
  EXPECT_EQ(c->getAchievementGroupId("201"), "group2");
  EXPECT_EQ(c->getAchievementGroupId("102"), "group1");
  // An id found in no searched group gives an empty string, not an error.
  EXPECT_EQ(c->getAchievementGroupId("777"), "");
  // Groups 1 to 4 (the number of entries) are searched; "extra" is not a numbered group.
  EXPECT_EQ(c->getAchievementGroupId("901"), "");
  EXPECT_EQ(c->getAchievementCount(), 3);
  ASSERT_NE(c->getAchievement("group1"), nullptr);
  EXPECT_EQ(c->getAchievement("group9"), nullptr);

  EXPECT_EQ(c->getBaseResourcePath(), "res");
  EXPECT_EQ(c->getDesignedWidth(), 480);
  EXPECT_EQ(c->getDesignedHeight(), 320);
  EXPECT_FLOAT_EQ(c->getContentScaleFactor(), 1.5f);

  EXPECT_EQ(c->getDefaultSpecialWinShownNextIntervalInSecond("fiveKind"), 7200);
  // An unknown kind reads as 0, so a caller cannot tell it from a stored interval of 0.
  EXPECT_EQ(c->getDefaultSpecialWinShownNextIntervalInSecond("other"), 0);
  EXPECT_EQ(c->getInt("tableViewRowLimit", "inviteTable"), 40);
  EXPECT_EQ(c->getInt("userIdPadding"), 10000000);
  EXPECT_FLOAT_EQ(c->getDefaultUpgradeExtraBonusBonusPoolPercentage(), 0.1f);
  EXPECT_EQ(c->getMessageSourcePath(), "data/message.plist");
  EXPECT_EQ(c->getDefaultUserLevelMax(), 5);
  EXPECT_TRUE(c->getBool("gameRooms") == false);
}

TEST(GameConfigsBadInput, WrongTypesAndEmptyArraysGiveMissingValues) {
  for (const std::string file : {"/wrongtypes.plist", "/broken.plist", "/absent.plist"}) {
    // createWithFile takes the path as given, so neither the profile nor the shared instance is
    // involved.
    engine::RefPtr<GameConfigs> c = GameConfigs::createWithFile(kData + file);
    // Adds the file name to each failure message below, since the same checks run for three files.
    SCOPED_TRACE(file);
    EXPECT_EQ(c->getBaseResourcePath(), "");
    EXPECT_EQ(c->getDesignedWidth(), 0);
    EXPECT_FLOAT_EQ(c->getContentScaleFactor(), 0);
    EXPECT_EQ(c->getGameRoomArray(), nullptr);
    EXPECT_EQ(c->getMaxBetCoins(1), 0);
    EXPECT_EQ(c->getAchievementList(), nullptr);
    EXPECT_EQ(c->getAchievementGroupId("1"), "");
    EXPECT_EQ(c->getAchievementCount(), 0);
    EXPECT_EQ(c->getSymbolPayout(12, "winOdds3"), 0);
    EXPECT_EQ(c->getSymbolWeightOfNthAppearance(12, 0), 0);
    // Without entries there is no last one to fall back to, so the result is null, unlike for
    // symbol 40 in the filled table.
    EXPECT_EQ(c->getSymbolWeight(12), nullptr);
    EXPECT_EQ(c->getLevelTotalExp(1), 0);
    EXPECT_FLOAT_EQ(c->getWinDial(1), 0);
    EXPECT_FLOAT_EQ(c->getBetCoins(-1), 0);
    EXPECT_FLOAT_EQ(c->getMaxBetCoinsByUserLevel(1), 0);
    EXPECT_EQ(c->getScatterFreeSpin(0), 0);
    // Limiting the index to the last entry must not turn into reading index -1 when the array is
    // empty.
    EXPECT_EQ(c->getScatterFreeSpin(99), 0);
    EXPECT_EQ(c->getDefaultWinChance(), nullptr);
    EXPECT_FLOAT_EQ(c->getDefaultWinChanceByCase(0), 0);
    EXPECT_EQ(c->getDefaultUserLevel(), 0);
    EXPECT_EQ(c->getDefaultUserCoin(), 0);
    EXPECT_EQ(c->getMessageSourcePath(), "");
    EXPECT_EQ(c->getDefaultSpecialWinShownNextInterval(), nullptr);
    EXPECT_EQ(c->getRoomLevelArray(), nullptr);
    EXPECT_EQ(c->getPayTable().odds(12, 3), 0);
    EXPECT_EQ(c->getPayTable().scatterFreeSpins(0), 0);
  }
}

}  // namespace
