/*
 * Checks the player profile against a private store file: its first-run defaults, the rules of its
 * setters, the merge of server data and the recovery from a damaged store. Values pass from the
 * profile to an in-memory key-value store and on to the file, and a backup lies beside it with the
 * suffix ".bak". To act out a new process, a test destroys the profile and purges the in-memory
 * store, so that the next access has to read the file. The clock, the message boxes, the write
 * faults and the sync conditions are replaced through process-wide hooks.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/model/data/UserData.h"
#include "Classes/store/DynamicCoinShop.h"
#include "ProfileSandbox.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "libs/GameUtils/include/GameSave.h"

namespace {

// Reads the raw bytes; a file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeFile(const std::string& path, const std::string& data) {
  // The temporary stream closes at the end of the statement, so the data is in the file before the
  // caller goes on.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}

class UserDataTest : public ::testing::Test {
 protected:
  ProfileSandbox sandbox{LUMORA_TEST_DATA_DIR};
  // Asks for the instance on each call, so it stays right after destory(), where a pointer kept
  // from before would not.
  UserData* user() { return UserData::getInstance(); }

  // Message boxes raised while the test runs.
  std::vector<std::string> boxes;
  void SetUp() override {
    // Each box is stored as "title: text", which is why a failed check is later looked for by its
    // title at the start. The hook holds this fixture, so TearDown() has to remove it.
    engine::Console::setMessageBoxHook(
        [this](const std::string& text, const std::string& title) { boxes.push_back(title + ": " + text); });
  }
  void TearDown() override { engine::Console::setMessageBoxHook({}); }
};

TEST_F(UserDataTest, FirstRunFillsTheProfileFromTheConfiguration) {
  // The sandbox starts with an empty directory, so this first access finds no store and takes the
  // first-run path.
  UserData* u = user();
  EXPECT_FLOAT_EQ(u->getTotalCoin(), 5000);
  EXPECT_EQ(u->getUserLevel(), 1);
  EXPECT_FLOAT_EQ(u->getExp(), 0);
  EXPECT_TRUE(u->getHasNewbieBonus());
  EXPECT_TRUE(u->getSettingMusic() && u->getSettingSound() && u->getSettingVibration() && u->getSettingRateUs());
  EXPECT_FALSE(u->getCancelRateUs());
  EXPECT_EQ(u->getFixedSpinResultFiveOfAKindRemain(), 3);
  EXPECT_EQ(u->getCoinShopThemeId(), 1);
  EXPECT_EQ(u->getCoinShopThemeDLId(), 1);  // init aligns the downloaded theme id
  EXPECT_TRUE(u->getPromotionOpenInCoinShop());
  EXPECT_EQ(u->getExitRoomPopup(), 0);
  EXPECT_EQ(u->getGameDataVersion(), 0);
  // Rooms: downloaded = not "isDownloadNeeded"; active when the level suffices.
  EXPECT_EQ(u->getRoomStatus(1), UserData::kRoomActive);
  // Status and download are separate: room 3 is active without being downloaded, and room 2 is
  // neither.
  EXPECT_TRUE(u->getRoomDownloaded(1));
  EXPECT_EQ(u->getRoomStatus(2), "");
  EXPECT_FALSE(u->getRoomDownloaded(2));
  EXPECT_EQ(u->getRoomStatus(3), UserData::kRoomActive);
  EXPECT_FALSE(u->getRoomDownloaded(3));
  EXPECT_TRUE(engine::UserDefault::getInstance()->hasKey("ROOM__SPECIAL_WIN_SHARE_POPUP_LAST_SHOWN_TIME_fiveKind"));
  // rfind() with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(u->getUserAgent().rfind("Lumora/", 0), 0u);
  // The first start already leaves a backup, holding the first-run values.
  EXPECT_TRUE(std::filesystem::exists(sandbox.storePath() + ".bak"));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(UserDataTest, LaterStartsKeepTheProfile) {
  user()->setTotalCoin(123.5f);
  user()->setUserLevel(4);
  // Both steps are needed: without the purge, the values could come from memory and prove nothing
  // about the file.
  UserData::destory();
  engine::UserDefault::getInstance()->purge();  // as a new process would
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 123.5f);
  EXPECT_EQ(user()->getUserLevel(), 4);
}

// Balances in the billions stay exact to the hundredth through long chains of changes, and
// a store written by the single-precision builds (shortest float texts) still reads.
TEST_F(UserDataTest, CoinsAreExactToTheHundredthUpToATrillion) {
  UserData* u = user();
  // Each round takes 0.3 and gives back 0.1 and 0.2, a net change of zero. At this size
  // neighbouring doubles lie about 0.0001 apart, so 3000 plain additions could drift; the exact
  // comparison demands that the balance stays on the hundredth.
  u->setTotalCoin(999999999999.99);
  for (int i = 0; i < 1000; ++i) {
    u->reduceTotalCoin(0.3);
    u->addTotalCoin(0.1);
    u->addTotalCoin(0.2);
  }
  EXPECT_EQ(u->getTotalCoin(), 999999999999.99);
  // 16777216 is 2^24, the end of the range in which a float holds every whole number.
  u->setTotalCoin(16777216);
  u->reduceTotalCoin(30);
  EXPECT_EQ(u->getTotalCoin(), 16777186);
  u->setRoomJackpot(1, 1234567890.12);
  u->increaseRoomJackpot(1, 0.07);
  EXPECT_EQ(u->getRoomJackpot(1), 1234567890.19);
  u->setExp(3e11);
  u->addExp(0.01);
  EXPECT_EQ(u->getExp(), 300000000000.01);
  UserData::destory();
  engine::UserDefault::getInstance()->purge();
  EXPECT_EQ(user()->getRoomJackpot(1), 1234567890.19);

  // The text a single-precision build left for 1234.56f.
  std::string text = readFile(sandbox.storePath());
  const std::string key = "<key>USER__TOTAL_COIN</key>";
  const std::size_t at = text.find(key);
  ASSERT_NE(at, std::string::npos);
  // Finds the value element after the key: "open" is the end of its opening tag and "close" the
  // start of its closing tag. Only the text between them is replaced, so the tag itself stays
  // whatever it was.
  const std::size_t open = text.find('>', text.find('<', at + key.size())), close = text.find("</", open);
  text.replace(open + 1, close - open - 1, "1234.56");
  writeFile(sandbox.storePath(), text);
  UserData::destory();
  // The old balance is still in memory, so the edited file is read only after this purge.
  engine::UserDefault::getInstance()->purge();
  // Compared as a double: the text has to be parsed directly, since 1234.56f widened to double is
  // about 1234.56006.
  EXPECT_EQ(user()->getTotalCoin(), 1234.56);
}

// A start-up whose check cannot write (full disk, read-only folder) keeps the store it
// reads; only a store that does not read back is replaced by the older backup.
TEST_F(UserDataTest, StoreThatCannotBeWrittenAtStartUpIsNotRolledBack) {
  user()->setTotalCoin(777);  // the backup taken at the first start holds 5000
  UserData::destory();
  engine::UserDefault::getInstance()->purge();
  // the check's flush fails; later writes (a restore would be one) go through
  int writes = 0;
  // Fails the first write only, so a wrongful restore would succeed and bring back the 5000 coins.
  engine::FileUtils::getInstance()->setWriteFault([&writes](const std::string&) { return ++writes == 1; });
  // This access runs the whole start-up, so the value is taken while the fault is still in place.
  const double coins = user()->getTotalCoin();
  engine::FileUtils::getInstance()->setWriteFault({});
  EXPECT_EQ(coins, 777);
  // The file is checked too, as a rollback could reach it without showing in the value read
  // before.
  EXPECT_EQ(readFile(sandbox.storePath()).find("5000"), std::string::npos);
}

// Levels below 1 are raised to 1, and increasing stops at the configured highest level: 4 becomes
// 5, and 5 stays 5.
TEST_F(UserDataTest, LevelRules) {
  UserData* u = user();
  u->setUserLevel(0);
  EXPECT_EQ(u->getUserLevel(), 1);
  u->setUserLevel(-3);
  EXPECT_EQ(u->getUserLevel(), 1);
  u->setUserLevel(5);
  u->increaseUserLevel();
  EXPECT_EQ(u->getUserLevel(), 5);  // "defaultUserLevelMax"
  u->setUserLevel(4);
  u->increaseUserLevel();
  EXPECT_EQ(u->getUserLevel(), 5);
  u->resetUserLevel();
  EXPECT_EQ(u->getUserLevel(), 1);
}

TEST_F(UserDataTest, ExperiencePercentage) {
  // levelTotalExp: [0, 0, 100, 300, 300, 1000], highest level 5
  struct Case { int level; float exp; float percent; };
  // The percentage is the progress between a level's own total and the next one's. Level 2 with
  // 200 is (200 - 100) / (300 - 100) = 50%. Results are held within 0 to 100, and the highest
  // level shows 0 as it has no next step.
  for (const Case& c : {Case{1, 50, 50}, Case{1, -10, 0}, Case{1, 250, 100}, Case{2, 200, 50},
                        Case{3, 300, 0}, Case{3, 301, 100},  // span 0 counts as 1
                        Case{5, 999, 0}}) {
    user()->setUserLevel(c.level);
    user()->setExp(c.exp);
    EXPECT_FLOAT_EQ(user()->getExpPercentage(), c.percent) << c.level << " " << c.exp;
  }
}

TEST_F(UserDataTest, RoomExperienceUpToTheCap) {
  // gameRoomStarLevel [100, 200, 400]: caps 100, 300, 700
  UserData* u = user();
  // The caps are running sums of the star levels: 100, then 100 + 200 = 300, then 300 + 400 = 700.
  EXPECT_FLOAT_EQ(u->getRoomMaxExp(1), 100);
  EXPECT_FLOAT_EQ(u->increaseRoomExp(1, 40), 40);  // below the cap: the new total
  EXPECT_FLOAT_EQ(u->getRoomExperience(1), 40);
  EXPECT_EQ(u->getRoomStatus(1), UserData::kRoomActive);
  // 40 + 100 would be 140, but the cap is 100, so 60 is taken and the room becomes upgradeable.
  // Callers must mind that the return value changes its meaning at the cap.
  EXPECT_FLOAT_EQ(u->increaseRoomExp(1, 100), 60);  // crosses: the part that fit
  EXPECT_FLOAT_EQ(u->getRoomExperience(1), 100);
  EXPECT_EQ(u->getRoomStatus(1), UserData::kRoomUpgradeable);

  u->setRoomLevel(1, 1);
  EXPECT_FLOAT_EQ(u->getRoomMaxExp(1), 300);
  // Level 3 equals the number of star levels, so there is no further cap to fill. That is a normal
  // state: 0 comes back and no box is raised.
  u->setRoomLevel(1, 3);  // fully upgraded
  EXPECT_FLOAT_EQ(u->increaseRoomExp(1, 50), 0);
  EXPECT_FLOAT_EQ(u->getRoomExperience(1), 100);
  EXPECT_TRUE(boxes.empty());

  // Experience already above the cap: nothing is taken, and the check speaks up.
  u->setRoomLevel(2, 0);
  u->setRoomExperience(2, 150);
  // 150 is pulled back to the cap of 100 as well, not just left unchanged.
  EXPECT_FLOAT_EQ(u->increaseRoomExp(2, 10), 0);
  EXPECT_FLOAT_EQ(u->getRoomExperience(2), 100);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("Assert error: ", 0), 0u);
  // The text is matched only up to "line:", so moving code in UserData.cpp does not break the
  // test.
  EXPECT_NE(boxes[0].find("UserData.cpp function:increaseRoomExp line:"), std::string::npos);
}

TEST_F(UserDataTest, EnterRoomTimeCountsWholeHours) {
  // A fixed clock makes the hours exact and independent of how long the test takes.
  engine::Clock::setNow(1'700'000'000);
  user()->resetEnterRoomTime();
  // The stored time is 28800 seconds, or 8 hours, ahead of the clock. The getter has to allow for
  // the same shift, or the first case below would not give 0 hours.
  EXPECT_EQ(GameUtils::GameSave::getInstance()->getInteger("CACHE__ENTER_ROOM_TIME"), 1'700'000'000 + 28800);
  struct Case { int after; int hours; };
  // Part hours are dropped, not rounded: 5399 seconds are almost an hour and a half and still
  // count as 1.
  for (const Case& c : {Case{0, 0}, Case{3599, 0}, Case{3600, 1}, Case{5399, 1}, Case{7200, 2}}) {
    engine::Clock::setNow(1'700'000'000 + c.after);
    EXPECT_EQ(user()->getEnterRoomTime(), c.hours) << c.after;
  }
}

TEST_F(UserDataTest, RoomPoolJackpotPromotionAndCounters) {
  UserData* u = user();
  EXPECT_FALSE(u->getRoomBonusPoolHasTriggered(2));
  // The state is kept per room: the two cells of room 2 give a count of 2, and the reset of room 2
  // must leave the single cell of room 3 in place.
  u->setRoomBonusPoolHasCollected(2, 4, true);
  u->setRoomBonusPoolHasCollected(2, 7, true);
  u->setRoomBonusPoolHasCollected(3, 5, true);  // another room
  u->setRoomBonusPoolStartTime(2, 99);
  EXPECT_TRUE(u->getRoomBonusPoolHasTriggered(2));
  EXPECT_EQ(u->getRoomBonusPoolCount(2), 2);
  u->resetRoomBonusPool(2);
  EXPECT_EQ(u->getRoomBonusPoolCount(2), 0);
  EXPECT_EQ(u->getRoomBonusPoolStartTime(2), 0);
  EXPECT_EQ(u->getRoomBonusPoolCount(3), 1);

  u->setRoomJackpotHasTriggered(2, true);
  u->setRoomJackpot(2, 5000);
  u->increaseRoomJackpot(2, 12.5f);
  EXPECT_FLOAT_EQ(u->getRoomJackpot(2), 5012.5f);
  // Resetting clears the amount and the triggered flag together, so the room can trigger again.
  u->resetJackpot(2);
  EXPECT_FLOAT_EQ(u->getRoomJackpot(2), 0);
  EXPECT_FALSE(u->getRoomJackpotHasTriggered(2));

  u->setPromotionActiveDuration(60);
  u->setPromotionActiveEndTime(70);
  u->setPromotionActiveVersion(3);
  u->setPromotionStandbyEndTime(80);
  u->setPromotionActiveProductId("coins.promo");
  u->setPromotionPurchased(true);
  u->setPromotionOpenInCoinShop(false);
  u->clearPromotion();
  // The four fields were set to positive numbers, so one sum is enough: any field left uncleared
  // would make it non-zero.
  EXPECT_EQ(u->getPromotionActiveDuration() + u->getPromotionActiveEndTime() + u->getPromotionActiveVersion() +
                u->getPromotionStandbyEndTime(), 0);
  EXPECT_EQ(u->getPromotionActiveProductId(), "");
  EXPECT_FALSE(u->getPromotionPurchased());
  EXPECT_FALSE(u->getPromotionOpenInCoinShop());  // not part of the promotion

  // Counts are added to the stored one, 3 + 2 = 5, under a key that ends in the group's name.
  u->addAchievementCompleteCount("group4", 3);
  u->addAchievementCompleteCount("group4", 2);
  EXPECT_EQ(u->getAchievementCompleteCount("group4"), 5);
  EXPECT_EQ(GameUtils::GameSave::getInstance()->getInteger("USER__GAME_CENTER_ACHIEVEMENTS_group4"), 5);

  // A negative remainder is stored as 0.
  u->setHigherWinChanceSpinRemain(-1);
  EXPECT_EQ(u->getHigherWinChanceSpinRemain(), 0);

  // The long id is the user id plus 10000000. Here the sum, 2157000000, is above 2147483647, the
  // largest signed 32-bit number, so it needs a wider type.
  u->setUserId(2'147'000'000);
  EXPECT_EQ(u->getLongUserId(), "2157000000");  // no wrap past the 32-bit range
  u->setUserId(42);
  EXPECT_EQ(u->getLongUserId(), "10000042");

  u->addTotalCoin(250, true);
  u->reduceTotalCoin(50);
  // Starts from the 5000 first-run coins: 5000 + 250 - 50 = 5200.
  EXPECT_FLOAT_EQ(u->getTotalCoin(), 5200);
  u->addExp(12.25f);
  EXPECT_FLOAT_EQ(u->getExp(), 12.25f);

  // Changing the theme also has to ask the coin shop for a refresh.
  u->setCoinShopThemeId(3);
  EXPECT_TRUE(DynamicCoinShop::isRefreshRequested());
  EXPECT_EQ(u->getCoinShopThemeId(), 3);
}

TEST(UserAgent, NamesProductVersionDeviceAndSystem) {
  EXPECT_EQ(UserData::buildUserAgent("1.4.2", "Pixel 7", "14"), "Lumora/1.4.2 (Pixel 7; Android 14)");
  // The device model "x86_64" is reported as "Simulator"; other names, such as the one above, pass
  // through.
  EXPECT_EQ(UserData::buildUserAgent("1.4.2", "x86_64", "6.1.0"), "Lumora/1.4.2 (Simulator; Android 6.1.0)");
}

// ---- server sync ------------------------------------------------------------------------------

Json::Value parse(const std::string& text) {
  Json::Value v;
  std::string errors;
  Json::CharReaderBuilder b;
  std::unique_ptr<Json::CharReader> r(b.newCharReader());
  // Bad test data shows up here with the parser's message, not as a puzzling failure in the sync
  // checks.
  EXPECT_TRUE(r->parse(text.data(), text.data() + text.size(), &v, &errors)) << errors;
  return v;
}

// Coins and experience come in hundredths, so 30000 means 300. Room 1 sits exactly at its cap,
// room 2 a hundredth below it, room 3 is at the top star level and room 4 is not configured. The
// last two entries are not a room at all and a room whose members have the wrong types.
const char* kRooms = R"([
  {"roomId": 1, "status": "ROOM__ACTIVE", "experience": 30000, "level": 1, "keyAmount": 2,
   "downloadLink": "http://127.0.0.1/rm001.zip", "downloadLinkBytes": 1234, "minVersion": 2,
   "minCoinsLimit": 150050, "minLevelLimit": 1, "promotionStart": 10, "promotionEnd": 20, "version": 5},
  {"roomId": 2, "status": "ROOM__ACTIVE", "experience": 29999, "level": 1, "downloadLink": "x2"},
  {"roomId": 3, "status": "ROOM__ACTIVE", "experience": 999999, "level": 3, "downloadLink": "x3"},
  {"roomId": 4, "status": "CUSTOM", "experience": 999999, "level": 0},
  "not a room",
  {"roomId": "5", "status": 7, "experience": "lots", "level": null, "version": "9"}
])";

TEST_F(UserDataTest, ServerSyncWhileLoggedInWithAnEmptyQueue) {
  // The first check answers whether the player is logged in, the second whether the queue of
  // unsent progress is empty. Only with both true does the server's progress replace the local
  // one.
  UserData::setSyncChecks([] { return true; }, [] { return true; });
  UserData* u = user();
  u->updateUserAndRoomData(123456, 40000, parse(kRooms));  // 1234.56 coins, 400 exp
  EXPECT_FLOAT_EQ(u->getTotalCoin(), 1234.56f);
  EXPECT_FLOAT_EQ(u->getExp(), 400);
  EXPECT_EQ(u->getUserLevel(), 4);  // 400 >= levelTotalExp[4] = 300, < 1000
  EXPECT_EQ(u->getRoomCount(), 3);  // the configured rooms 1 to 3

  EXPECT_EQ(u->getRoomStatus(1), UserData::kRoomUpgradeable);  // 300 = cap of level 1
  EXPECT_FLOAT_EQ(u->getRoomExperience(1), 300);
  EXPECT_EQ(u->getRoomLevel(1), 1);
  EXPECT_EQ(u->getRoomKeyAmount(1), 2);
  EXPECT_EQ(u->getRoomDownloadLink(1), "http://127.0.0.1/rm001.zip");
  EXPECT_EQ(u->getRoomDownloadLinkByte(1), 1234);
  EXPECT_EQ(u->getRoomMinVersion(1), 2);
  EXPECT_FLOAT_EQ(u->getRoomMinCoinsLimit(1), 1500.5f);
  EXPECT_EQ(u->getRoomPromotionEnd(1), 20);
  EXPECT_EQ(u->getRoomLatestVersion(1), 5);
  EXPECT_EQ(u->getRoomStatus(2), UserData::kRoomActive);  // just below the cap
  EXPECT_EQ(u->getRoomStatus(3), UserData::kRoomActive);  // top star level
  // A room the configuration does not have gets no keys, however many the answer lists.
  EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("ROOM__4_STATUS"));
  EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("ROOM__4_DL_LINK"));
  // Members of the wrong type read as missing.
  EXPECT_EQ(u->getRoomStatus(0), "");
  // The entry with the text "5" as its id must not end up under room 0 either.
  EXPECT_EQ(u->getRoomLatestVersion(0), 0);
  // Auto flush must be on after the sync, or later changes would stay in memory until someone
  // flushes.
  EXPECT_TRUE(GameUtils::GameSave::getInstance()->getAutoFlush());
}

TEST_F(UserDataTest, ServerSyncWithUnsentProgressOnlyTakesDownloadData) {
  // The queue is not empty in both rounds, so being logged in makes no difference: coins, level
  // and experience keep their first-run values, while links and versions are taken over.
  for (bool loggedIn : {false, true}) {
    // The flag is captured by copy, because the check stays installed after the loop variable is
    // gone.
    UserData::setSyncChecks([=] { return loggedIn; }, [] { return false; });
    UserData* u = user();
    u->updateUserAndRoomData(99900, 99900, parse(kRooms));
    EXPECT_FLOAT_EQ(u->getTotalCoin(), 5000);
    EXPECT_EQ(u->getUserLevel(), 1);
    EXPECT_EQ(u->getRoomStatus(1), UserData::kRoomActive);
    EXPECT_FLOAT_EQ(u->getRoomExperience(1), 0);
    EXPECT_EQ(u->getRoomDownloadLink(2), "x2");
    EXPECT_EQ(u->getRoomLatestVersion(1), 5);
    EXPECT_EQ(u->getRoomCount(), 3);
  }
  // An object where the room list should be counts as no rooms.
  user()->updateUserAndRoomData(0, 0, parse(R"({"rooms": 1})"));
  EXPECT_EQ(user()->getRoomCount(), 0);
}

// ---- store integrity ----------------------------------------------------------------------------

TEST_F(UserDataTest, DamagedStoreIsRestoredFromItsBackupAtStartUp) {
  user()->setTotalCoin(4321);
  user()->setUserLevel(3);
  ASSERT_TRUE(user()->checkXML());
  // Without this, the backup would still hold the 5000 coins taken at the first start.
  ASSERT_TRUE(user()->backupXML());
  UserData::destory();

  const std::string good = readFile(sandbox.storePath());
  writeFile(sandbox.storePath(), good.substr(0, good.size() / 2));  // torn between runs
  engine::UserDefault::getInstance()->purge();

  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 4321);  // restored, not reset to 5000
  EXPECT_EQ(user()->getUserLevel(), 3);
  EXPECT_TRUE(user()->checkXML());
}

TEST_F(UserDataTest, ChecksCatchDamageAndBadFilesAreNeverCopied) {
  UserData* u = user();
  u->setTotalCoin(777);
  ASSERT_TRUE(u->checkXML());
  ASSERT_TRUE(u->backupXML());
  const std::string backup = readFile(sandbox.storePath() + ".bak");

  // A damaged store fails the check and is not backed up over the good copy.
  writeFile(sandbox.storePath(), "<plist><dict><key>USER__TOTAL");
  // Drops the values in memory so that the check meets the damaged file.
  engine::UserDefault::getInstance()->purge();
  EXPECT_FALSE(u->checkXML());
  EXPECT_FALSE(u->backupXML());
  // Compared byte for byte, so even a rewritten backup with other contents would be noticed.
  EXPECT_EQ(readFile(sandbox.storePath() + ".bak"), backup);
  // The untouched backup can still bring the profile back, without a restart and through the same
  // instance.
  EXPECT_TRUE(u->restoreXML());
  EXPECT_FLOAT_EQ(u->getTotalCoin(), 777);

  // A damaged backup never replaces a store.
  u->setTotalCoin(888);
  writeFile(sandbox.storePath() + ".bak", "garbage");
  // The backup has to be judged before anything is copied, so the 888 coins survive.
  EXPECT_FALSE(u->restoreXML());
  EXPECT_FLOAT_EQ(u->getTotalCoin(), 888);
  // No backup at all: nothing happens.
  std::filesystem::remove(sandbox.storePath() + ".bak");
  EXPECT_FALSE(u->restoreXML());
  EXPECT_FLOAT_EQ(u->getTotalCoin(), 888);
  EXPECT_EQ(GameUtils::GameSave::getInstance()->getInteger("XML__CHECK"), 0);
}

}  // namespace
