// The profile's store file damaged between runs, and the backup that must survive it.

#include <gtest/gtest.h>

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "Classes/GameLogic.h"
#include "Classes/Line.h"
#include "Classes/model/data/UserData.h"
#include "ProfileSandbox.h"
#include "engine/platform/UserDefault.h"
#include "libs/GameUtils/include/GameSave.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeFile(const std::string& path, const std::string& data) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}

// How a store file can come out of a crash, a full disk or a bad flash block.
struct Damage {
  const char* name;
  std::string (*apply)(const std::string& good);
};

const Damage kDamages[] = {
    {"TornInTheMiddle", [](const std::string& g) { return g.substr(0, g.size() / 2); }},
    {"OnlyTheHeader", [](const std::string& g) { return g.substr(0, 40); }},
    {"Empty", [](const std::string&) { return std::string(); }},
    {"ZeroFilled", [](const std::string& g) { return std::string(g.size(), '\0'); }},
    {"LastTagCut", [](const std::string& g) { return g.substr(0, g.rfind("</dict>")); }},
    {"ByteFlippedInATag",
     [](const std::string& g) {
       std::string d = g;
       d[d.find("<key>") + 1] = '#';
       return d;
     }},
    {"Garbage", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n garbage \xff\xfe", 20); }},
    {"ArrayInsteadOfDictionary",
     [](const std::string&) {
       return std::string(
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><integer>1</integer></array></plist>");
     }},
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class StoreDamage : public ::testing::TestWithParam<Damage> {
 protected:
  ProfileSandbox sandbox{LUMORA_TEST_DATA_DIR};
};

TEST_P(StoreDamage, RestoredFromTheBackupAtStartUp) {
  UserData* u = UserData::getInstance();
  u->setTotalCoin(4321.5f);
  u->setUserLevel(4);
  u->setLaunchTimes(17);
  u->setRoomStatus(2, UserData::kRoomUpgradeable);
  u->setRoomJackpotHasTriggered(2, true);
  ASSERT_TRUE(u->checkXML());
  ASSERT_TRUE(u->backupXML());
  UserData::destory();

  writeFile(sandbox.storePath(), GetParam().apply(readFile(sandbox.storePath())));
  engine::UserDefault::getInstance()->purge();  // as the next process would

  u = UserData::getInstance();
  // The restored profile, not a first-run one (5000 coins, level 1, 0 launches).
  EXPECT_FLOAT_EQ(u->getTotalCoin(), 4321.5f);
  EXPECT_EQ(u->getUserLevel(), 4);
  EXPECT_EQ(u->getLaunchTimes(), 17);
  EXPECT_EQ(u->getRoomStatus(2), UserData::kRoomUpgradeable);
  EXPECT_TRUE(u->getRoomJackpotHasTriggered(2));
  EXPECT_EQ(engine::UserDefault::getInstance()->getLoadState(), engine::UserDefault::LoadState::Loaded);
  EXPECT_TRUE(u->checkXML());
  // The backup still holds the good profile (start-up backed the restored store up again).
  u->setTotalCoin(1);
  ASSERT_TRUE(u->restoreXML());
  EXPECT_FLOAT_EQ(u->getTotalCoin(), 4321.5f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

class StoreIntegrity : public ::testing::Test {
 protected:
  ProfileSandbox sandbox{LUMORA_TEST_DATA_DIR};
};

TEST_F(StoreIntegrity, DamagedStoreWithoutBackupStartsAFreshProfile) {
  UserData::getInstance()->setTotalCoin(10);
  UserData::destory();
  std::filesystem::remove(sandbox.storePath() + ".bak");
  writeFile(sandbox.storePath(), "<plist><dict><key>USER__TO");
  engine::UserDefault::getInstance()->purge();

  UserData* u = UserData::getInstance();
  EXPECT_FLOAT_EQ(u->getTotalCoin(), 5000);  // nothing to restore: first-run defaults
  EXPECT_EQ(u->getUserLevel(), 1);
  EXPECT_TRUE(u->checkXML());
  EXPECT_TRUE(std::filesystem::exists(sandbox.storePath() + ".bak"));  // a good copy from now on
}

TEST_F(StoreIntegrity, UnreadableStoreNeverReplacesTheBackup) {
  UserData::getInstance()->setTotalCoin(321);
  ASSERT_TRUE(UserData::getInstance()->backupXML());
  const std::string backup = readFile(sandbox.storePath() + ".bak");
  UserData::destory();
  // Something that is not a regular file where the store should be.
  std::filesystem::remove(sandbox.storePath());
  std::filesystem::create_directory(sandbox.storePath());
  engine::UserDefault::getInstance()->purge();

  UserData* u = UserData::getInstance();  // runs on in memory
  EXPECT_FALSE(u->checkXML());
  EXPECT_FALSE(u->backupXML());
  EXPECT_EQ(readFile(sandbox.storePath() + ".bak"), backup);

  // Once the path is a file again, the next start restores the good copy.
  UserData::destory();
  std::filesystem::remove(sandbox.storePath());
  writeFile(sandbox.storePath(), "damaged");
  engine::UserDefault::getInstance()->purge();
  EXPECT_FLOAT_EQ(UserData::getInstance()->getTotalCoin(), 321);
}

TEST_F(StoreIntegrity, BackupAfterAFailedFlushKeepsTheUnsavedChanges) {
  const std::string sub = sandbox.dir() + "/sub";
  std::filesystem::create_directory(sub);
  engine::UserDefault::getInstance()->setFilePath(sub + "/keyvalue.plist");
  UserData* u = UserData::getInstance();
  GameUtils::GameSave::getInstance()->setAutoFlush(false);
  u->setTotalCoin(999);
  std::filesystem::remove_all(sub);  // the store's folder is gone: flushes fail

  EXPECT_FALSE(u->backupXML());
  EXPECT_FLOAT_EQ(u->getTotalCoin(), 999);  // still in memory, not dropped
  std::filesystem::create_directory(sub);
  EXPECT_TRUE(GameUtils::GameSave::getInstance()->flush());
  engine::UserDefault::getInstance()->purge();
  EXPECT_FLOAT_EQ(u->getTotalCoin(), 999);
  GameUtils::GameSave::getInstance()->setAutoFlush(true);
  engine::UserDefault::getInstance()->setFilePath(sandbox.storePath());
}

// Missing configuration values never fail: with no configuration file, or one whose
// values are all of the wrong kind, the profile and the evaluation run on zeros.
class ProfileWithoutConfiguration : public ::testing::TestWithParam<const char*> {};

TEST_P(ProfileWithoutConfiguration, RunsOnMissingValues) {
  ProfileSandbox sandbox{std::string(LUMORA_TEST_DATA_DIR) + "/" + GetParam()};
  UserData* u = UserData::getInstance();
  EXPECT_FLOAT_EQ(u->getTotalCoin(), 0);
  EXPECT_EQ(u->getUserLevel(), 0);
  EXPECT_EQ(u->getFixedSpinResultFiveOfAKindRemain(), 0);
  u->increaseUserLevel();
  EXPECT_EQ(u->getUserLevel(), 0);
  EXPECT_FLOAT_EQ(u->getExpPercentage(), 0);
  EXPECT_FLOAT_EQ(u->getRoomMaxExp(1), 0);
  EXPECT_FLOAT_EQ(u->increaseRoomExp(1, 50), 0);
  u->setUserId(42);
  EXPECT_EQ(u->getLongUserId(), "42");
  UserData::setSyncChecks([] { return true; }, [] { return true; });
  u->updateUserAndRoomData(150000, 90000, Json::Value(Json::arrayValue));
  EXPECT_FLOAT_EQ(u->getTotalCoin(), 1500);
  EXPECT_EQ(u->getUserLevel(), 0);
  EXPECT_TRUE(u->checkXML());

  std::vector<engine::RefPtr<Line>> lines;
  for (int id = 1; id <= 30; ++id) lines.push_back(Line::create(id));
  ReelWindow w{};
  for (auto& row : w) row.fill(12);
  w[0][0] = w[1][1] = w[2][2] = SymbolId::Scatter;
  engine::RefPtr<GameResult> r = GameLogic::create(1)->createGameResult(lines, w);
  EXPECT_FLOAT_EQ(r->getPayout(), 0);
  EXPECT_TRUE(r->getHasScatter());
  EXPECT_EQ(r->getFreeSpins(), 0);
  EXPECT_FALSE(r->hasWinningLine());
}

INSTANTIATE_TEST_SUITE_P(Configurations, ProfileWithoutConfiguration, ::testing::Values("absent", "wrongtypes"));

}  // namespace
