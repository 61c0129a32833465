/*
 * Checks the key-value store behind GameSave: typed values survive a round trip, printf-style keys
 * reach the same entries as plain ones, and writes get to the file either at once or on flush().
 * Each test works in its own sandbox directory, and the flush test reads the stored file directly
 * to see what is on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/Classes/model/ProfileSandbox.h"
#include "engine/platform/UserDefault.h"
#include "libs/GameUtils/include/GameSave.h"

using GameUtils::GameSave;

namespace {

// A file that does not exist yet gives an empty string, in which no key is found.
std::string storeText(const ProfileSandbox& sandbox) {
  std::ifstream in(sandbox.dir() + "/keyvalue.plist");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class GameSaveTest : public ::testing::Test {
 protected:
  // Declared before save, so the sandbox is set up by the time getInstance() is called.
  ProfileSandbox sandbox{LUMORA_TEST_DATA_DIR};
  GameSave* save = GameSave::getInstance();
};

TEST_F(GameSaveTest, TypedValuesAndMissingKeys) {
  save->setBool("b", true);
  save->setInteger("i", -12);
  save->setFloat("f", 0.1f);
  save->setDouble("d", 1234567.125);
  save->setString("s", "text");
  save->setFloat("coins", 1234.56f);
  EXPECT_TRUE(save->getBool("b"));
  EXPECT_EQ(save->getInteger("i"), -12);
  EXPECT_FLOAT_EQ(save->getFloat("f"), 0.1f);
  EXPECT_DOUBLE_EQ(save->getDouble("d"), 1234567.125);
  EXPECT_EQ(save->getString("s"), "text");
  // Written in single precision, read as double, narrowed: the same float comes back.
  EXPECT_EQ(static_cast<float>(save->getDouble("coins")), 1234.56f);
  EXPECT_FALSE(save->getBool("none"));
  EXPECT_EQ(save->getInteger("none"), 0);
  EXPECT_EQ(save->getFloat("none"), 0.0f);
  EXPECT_EQ(save->getDouble("none"), 0.0);
  EXPECT_EQ(save->getString("none"), "");
}

TEST_F(GameSaveTest, FormattedKeys) {
  // The value comes before the format arguments: this stores 4 under ROOM__7_LEVEL.
  save->setIntegerF("ROOM__%d_LEVEL", 4, 7);
  save->setStringF("ROOM__%d_STATUS", "ROOM__ACTIVE", 12);
  save->setBoolF("ROOM__BONUS_POOL_HAS_COLLECTED_r%d_s%d", true, 3, 5);
  save->setFloatF("ROOM__SPECIAL_%s", 2.5f, std::string("bigWin"));
  EXPECT_EQ(save->getInteger("ROOM__7_LEVEL"), 4);
  EXPECT_EQ(save->getIntegerF("ROOM__%d_LEVEL", 7), 4);
  EXPECT_EQ(save->getStringF("ROOM__%d_STATUS", 12), "ROOM__ACTIVE");
  EXPECT_TRUE(save->getBoolF("ROOM__BONUS_POOL_HAS_COLLECTED_r%d_s%d", 3, 5));
  // The order of arguments is part of the key, so r5_s3 is a different entry from r3_s5.
  EXPECT_FALSE(save->getBoolF("ROOM__BONUS_POOL_HAS_COLLECTED_r%d_s%d", 5, 3));
  EXPECT_FLOAT_EQ(save->getFloatF("ROOM__SPECIAL_%s", "bigWin"), 2.5f);
  EXPECT_DOUBLE_EQ(save->getDoubleF("ROOM__SPECIAL_%s", "bigWin"), 2.5);
  // Keys longer than the buffer are cut, not overflowed.
  const std::string longText(600, 'k');
  save->setIntegerF("%s", 9, longText);
  // One place of the buffer goes to the terminating zero, hence the - 1.
  EXPECT_EQ(save->getInteger(longText.substr(0, GameSave::kKeyBufferSize - 1)), 9);
}

TEST_F(GameSaveTest, AutoFlushWritesEveryValueAtOnce) {
  EXPECT_TRUE(save->getAutoFlush());
  save->setInteger("first", 1);
  EXPECT_NE(storeText(sandbox).find("first"), std::string::npos);

  save->setAutoFlush(false);
  save->setInteger("second", 2);
  EXPECT_EQ(storeText(sandbox).find("second"), std::string::npos);
  EXPECT_TRUE(save->flush());
  EXPECT_NE(storeText(sandbox).find("second"), std::string::npos);
  // The instance outlives this test, so the setting is put back for later ones.
  save->setAutoFlush(true);
}

}  // namespace
