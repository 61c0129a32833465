#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceSandbox.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/platform/FileUtils.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/MessageSource.h"
#include "libs/GameUtils/include/NumberLayer.h"

using namespace GameUtils;

namespace {

// The game's own data as shipped: content/ is the application's resource directory.
class ShippedContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance()->setSearchPaths({std::string(LUMORA_SOURCE_DIR) + "/content/"});
  }
  static bool exists(const std::string& name) { return engine::FileUtils::getInstance()->isFileExist(name); }

  ResourceSandbox sandbox;
};

TEST_F(ShippedContentTest, EverySoundKeyNamesAnExistingFile) {
  const char* keys[] = {
      "soundEffectNormalSpinBtn", "soundEffectAutoSpinBtn", "soundEffectBetMaxBtn", "soundEffectCashOutBtn",
      "soundEffectBuyCoinsBtn", "soundEffectCollectBonusBtn", "soundEffectInviteBtn", "soundEffectInboxBtn",
      "soundEffectSendGiftBtn", "soundEffectNextPageBtn", "soundEffectUpgradeBtn", "soundEffectEnterRoom",
      "soundEffectReelSpining", "soundEffectReelSpiningDone", "soundEffectNormalWin", "soundEffectWinCoins",
      "soundEffectBigWin", "soundEffectScatter", "soundEffectTreasureChest", "soundEffectBonusPoolStart",
      "soundEffectBonusPoolStartBtn", "soundEffectOutOfCoins", "soundEffectPopup", "soundEffectSpecialBonusSpanning",
      "soundEffectSpecialBonusWin", "soundEffectMiniGameTap", "soundEffect", "soundEffectMiniGameIntro",
      "soundEffectMiniGameResult", "soundLevelUp", "soundLevelUpVoice", "bgm1", "bgm2", "bgm3",
  };
  engine::RefPtr<GameResources> layout = GameResources::getInstance(true);
  for (const char* key : keys) {
    const std::string file = layout->getSoundEffectResource(key)->getSoundEffect();
    EXPECT_FALSE(file.empty()) << key;
    EXPECT_TRUE(exists(file)) << key << ": " << file;
  }
  EXPECT_TRUE(layout->getSoundEffectResource("bgm1")->getRepeat());
}

// Every descriptor of the layout and of room 1: its pictures exist, and its animation (if
// it has one) builds from real pictures with every frame found.
TEST_F(ShippedContentTest, EveryPictureAndAnimationOfLayoutAndRoomOneLoads) {
  int animations = 0;
  for (engine::RefPtr<GameResources> resources : {GameResources::getInstance(true), GameResources::getInstance(1)}) {
    const PlistReader& reader = resources->getResourceReader();
    ASSERT_TRUE(reader.isLoaded()) << resources->getResourcePath();
    for (const std::string& name : reader.getAllKeys()) {
      const engine::Value* v = reader.getObject(name);
      if (!v->isDictionary() || name == "lineArray" || name == "headerInGameBg") continue;
      auto image = resources->getImageResource(name);
      for (const std::string& file : {image->getImg(), image->getSelectedImg(), image->getDisabledImg()})
        if (!file.empty() && file.find('%') == std::string::npos) {
          EXPECT_TRUE(exists(file)) << name << ": " << file;
        }
      auto animation = resources->getAnimateImageResource(name);
      if (animation->getNumberOfAnimation() <= 1) continue;
      engine::ConsoleCapture capture;
      engine::RefPtr<engine::Animation> built = animation->getAnimation();
      ASSERT_TRUE(built) << name;
      const int n = animation->getNumberOfAnimation();
      const std::size_t expected =
          animation->getIsMultiFile() && animation->getIsReverse() && n > 2 ? 2 * n - 2 : static_cast<std::size_t>(n);
      EXPECT_EQ(built->getFrames().size(), expected) << name;
      EXPECT_TRUE(capture.lines().empty()) << name << ": " << capture.lines().front();
      ++animations;
    }
  }
  EXPECT_GE(animations, 5);
}

TEST_F(ShippedContentTest, RoomOneSymbolsLinesAndStars) {
  engine::RefPtr<GameResources> theme = GameResources::getInstance(1);
  EXPECT_EQ(theme->getResourcePath(), "rm001/data/theme.plist");
  const int symbols = theme->getInt("numberOfSymbols");
  EXPECT_EQ(symbols, 19);
  for (int id = 1; id <= symbols; ++id) {
    const engine::ValueMap* entry = theme->getSymbol(id);
    ASSERT_TRUE(entry) << id;
    auto animation = theme->getAnimateImageResource(entry);
    EXPECT_TRUE(exists(animation->getImg())) << id;
    engine::RefPtr<engine::Animation> built = animation->getAnimation();
    ASSERT_TRUE(built) << id;
    EXPECT_EQ(static_cast<int>(built->getFrames().size()), animation->getNumberOfAnimation()) << id;
  }
  for (int line = 1; line <= 30; ++line) {
    auto image = theme->getLineImageResource("line" + std::to_string(line));
    EXPECT_TRUE(exists(image->getImg())) << line;
    char name[128];
    std::snprintf(name, sizeof name, theme->getImageResource("line")->getImg().c_str(), line);
    EXPECT_EQ(image->getImg(), name);
  }
  for (int level = 0; level <= 5; ++level) {
    char name[128];
    std::snprintf(name, sizeof name, theme->getImageResource("imgStar")->getImg().c_str(), level);
    EXPECT_TRUE(exists(name)) << name;
  }
}

TEST_F(ShippedContentTest, NumberPicturesDrawEveryCharacter) {
  engine::RefPtr<GameResources> layout = GameResources::getInstance(true);
  for (const char* name : {"numberBigWin", "numberWinCoins"}) {
    auto layer = NumberLayer::create(layout->getImageResource(name)->getImg(), "%.2f", -1234567.89, true, 1.0f,
                                     true, true);
    ASSERT_TRUE(layer) << name;
    EXPECT_EQ(layer->getText(), "x-1,234,567.89");
    EXPECT_EQ(layer->getChildren().size(), layer->getText().size()) << name;
  }
}

TEST_F(ShippedContentTest, MessageFormatsTakeTheArgumentsTheirScreensPass) {
  ResourceSandbox::reset();
  engine::RefPtr<MessageSource> messages = MessageSource::getInstance();
  EXPECT_EQ(messages->getPath(), "data/message.plist");
  engine::ConsoleCapture capture;
  EXPECT_FALSE(messages->getMessageReplaced("textPopupGiftReceive", "Ana", 120, "\n").empty());
  EXPECT_FALSE(messages->getMessageReplaced("textPopupGiftSend", "Ana", 1234, "\n").empty());
  EXPECT_FALSE(messages->getMessageReplaced("textAchievementDescription", 500, "Spinner").empty());
  EXPECT_FALSE(messages->getMessageReplaced("textGameUnlockSubTitle", 12, "$0.99").empty());
  EXPECT_FALSE(messages->getMessageReplaced("textClaimGiftCaption", 300).empty());
  EXPECT_FALSE(messages->getMessageReplaced("textShareLevelUpTitle", "Ana", 7).empty());
  EXPECT_FALSE(messages->getMessageReplaced("textMinigameBody", "Ana", "Pick a Treasure", 900.0).empty());
  EXPECT_FALSE(messages->getMessageReplaced("textJackpotWinUpgrade", 2000).empty());
  for (int id : {1, 2}) EXPECT_FALSE(messages->getMessageReplaced("textSystemPopupDescription" + std::to_string(id), 12.5).empty());
  EXPECT_FALSE(messages->getMessageReplaced("textSystemPopupDescription6", 5000).empty());
  for (int id : {1, 2, 3, 4, 6, 7, 8, 9}) {
    EXPECT_TRUE(messages->hasMessage("textSystemPopupTitle" + std::to_string(id))) << id;
    EXPECT_TRUE(messages->hasMessage("textSystemPopupDescription" + std::to_string(id))) << id;
  }
  EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
  EXPECT_TRUE(capture.boxes().empty());
}

}  // namespace
