/*
 * Checks that the data under content/ satisfies the code that reads it, going through the same
 * resource classes and engine loaders rather than parsing the plists itself. Some tests walk
 * whatever descriptors the shared layout and room 1's theme hold, which catches broken entries.
 * Others start from fixed tables of keys, which catches entries that have gone missing. The
 * fixture points the file search path at content/ before each test, and the relative names in the
 * descriptors resolve against it. Console captures turn messages logged during a load into
 * failures where their lines are checked.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResourceSandbox.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Font.h"
#include "engine/render/TextureCache.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/MessageSource.h"
#include "libs/GameUtils/include/NumberLayer.h"
#include "libs/GameUtils/include/SafeFormat.h"

using namespace GameUtils;

namespace {

// The game's own data as shipped: content/ is the application's resource directory.
class ShippedContentTest : public ::testing::Test {
 protected:
  // Descriptor names such as rm001/data/theme.plist are relative, so this path has to be in place
  // before a test asks for any resources. Loading them earlier would look somewhere else.
  void SetUp() override {
    engine::FileUtils::getInstance()->setSearchPaths({std::string(LUMORA_SOURCE_DIR) + "/content/"});
  }
  static bool exists(const std::string& name) { return engine::FileUtils::getInstance()->isFileExist(name); }

  // As a member it is constructed before SetUp runs and destroyed after the test body, so the
  // search path set in SetUp comes on top of whatever the sandbox arranges.
  ResourceSandbox sandbox;
};

TEST_F(ShippedContentTest, EverySoundKeyNamesAnExistingFile) {
  // The list is fixed on purpose of coverage: a key dropped from the layout fails here, while a
  // test that walks the plist's own keys would simply have one entry fewer to visit.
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
  // The argument's type matters: true selects the shared layout, while the integer 1 selects room
  // 1's theme. Replacing true with 1 would compile and read the wrong resources.
  engine::RefPtr<GameResources> layout = GameResources::getInstance(true);
  for (const char* key : keys) {
    const std::string file = layout->getSoundEffectResource(key)->getSoundEffect();
    // Checked apart from existence, so the output tells a key without a file name from a name
    // whose file is absent.
    EXPECT_FALSE(file.empty()) << key;
    EXPECT_TRUE(exists(file)) << key << ": " << file;
  }
  // The repeat flag is also what sends a sound to the music loader instead of the effect loader in
  // the mixer test below.
  EXPECT_TRUE(layout->getSoundEffectResource("bgm1")->getRepeat());
}

// Every sound the layout and room 1 name decodes through the desktop's mixer: effects as
// effects, the repeating ones (the music) as music. The dummy driver needs no sound card.
TEST_F(ShippedContentTest, EverySoundOfLayoutAndRoomOneDecodesInTheMixer) {
  // Must come before the mixer opens, because SDL picks its audio driver when audio is
  // initialised. The last argument overwrites a value already set in the environment.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<engine::MixerAudioBackend> mixer = engine::MixerAudioBackend::open();
  ASSERT_TRUE(mixer);
  int sounds = 0;
  for (engine::RefPtr<GameResources> resources : {GameResources::getInstance(true), GameResources::getInstance(1)}) {
    const PlistReader& reader = resources->getResourceReader();
    for (const std::string& name : reader.getAllKeys()) {
      const engine::Value* v = reader.getObject(name);
      // The plists mix sounds with pictures, labels and plain values, so an entry counts as a
      // sound only if it is a dictionary with a soundEffect key. The dictionary test has to come
      // first, before the value is read as one.
      if (!v->isDictionary() || !v->asDictionary().count("soundEffect")) continue;
      auto sound = resources->getSoundEffectResource(name);
      // The mixer is given a full path, so the relative name is resolved here first. An empty
      // result means the name was not found, and the test stops there.
      const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(sound->getSoundEffect());
      ASSERT_FALSE(path.empty()) << name;
      engine::ConsoleCapture capture;
      EXPECT_TRUE(sound->getRepeat() ? mixer->preloadMusic(path) : mixer->preloadEffect(path)) << name << ": " << path;
      ++sounds;
    }
  }
  // A floor on the count keeps the test from passing when the walk finds little or nothing. A
  // sound named in both the layout and the theme counts twice.
  EXPECT_GE(sounds, 35);
}

// Every descriptor of the layout and of room 1: its pictures exist, and its animation (if
// it has one) builds from real pictures with every frame found.
TEST_F(ShippedContentTest, EveryPictureAndAnimationOfLayoutAndRoomOneLoads) {
  int animations = 0;
  for (engine::RefPtr<GameResources> resources : {GameResources::getInstance(true), GameResources::getInstance(1)}) {
    const PlistReader& reader = resources->getResourceReader();
    // Without this, a plist that failed to load could offer no keys and the loop below would have
    // nothing to fail on.
    ASSERT_TRUE(reader.isLoaded()) << resources->getResourcePath();
    for (const std::string& name : reader.getAllKeys()) {
      const engine::Value* v = reader.getObject(name);
      // Plain values are not descriptors, and two dictionaries are passed over by name. The
      // pictures of the individual lines are checked through getLineImageResource in the next
      // test.
      if (!v->isDictionary() || name == "lineArray" || name == "headerInGameBg") continue;
      // This runs for every remaining dictionary, labels and sounds included. Picture names that
      // come back empty are skipped below, and so are names containing a percent sign, which are
      // formats to be filled with a number and not files themselves.
      auto image = resources->getImageResource(name);
      for (const std::string& file : {image->getImg(), image->getSelectedImg(), image->getDisabledImg()})
        if (!file.empty() && file.find('%') == std::string::npos) {
          EXPECT_TRUE(exists(file)) << name << ": " << file;
        }
      auto animation = resources->getAnimateImageResource(name);
      // One frame or none means a still picture, which the checks above have already covered.
      if (animation->getNumberOfAnimation() <= 1) continue;
      engine::ConsoleCapture capture;
      engine::RefPtr<engine::Animation> built = animation->getAnimation();
      ASSERT_TRUE(built) << name;
      const int n = animation->getNumberOfAnimation();
      // A reversed multi-file animation plays forward and then back without repeating either end.
      // With 5 pictures that is 1 2 3 4 5 4 3 2, so 2 * 5 - 2 = 8 frames. With 2 pictures both
      // formulas give 2.
      const std::size_t expected =
          animation->getIsMultiFile() && animation->getIsReverse() && n > 2 ? 2 * n - 2 : static_cast<std::size_t>(n);
      EXPECT_EQ(built->getFrames().size(), expected) << name;
      // The streamed message is evaluated only when the expectation fails, so front() is reached
      // only when there is at least one line. The capture is new for each animation, which ties a
      // message to its descriptor.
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
  // Pins the symbol count of room 1. Adding or removing a symbol in the theme means changing this
  // number too. Ids run from 1 up to and including the count.
  EXPECT_EQ(symbols, 19);
  for (int id = 1; id <= symbols; ++id) {
    // The entry is a pointer, checked before it is handed on to build the symbol's animation.
    const engine::ValueMap* entry = theme->getSymbol(id);
    ASSERT_TRUE(entry) << id;
    auto animation = theme->getAnimateImageResource(entry);
    EXPECT_TRUE(exists(animation->getImg())) << id;
    engine::RefPtr<engine::Animation> built = animation->getAnimation();
    ASSERT_TRUE(built) << id;
    // Unlike the descriptor walk above, this makes no allowance for reversed playback: a symbol
    // must have exactly as many frames as its descriptor states.
    EXPECT_EQ(static_cast<int>(built->getFrames().size()), animation->getNumberOfAnimation()) << id;
  }
  for (int line = 1; line <= 30; ++line) {
    // A line's picture is reached in two ways that must agree: through its own name, such as
    // line7, and by filling the number 7 into the format held by the theme's "line" descriptor.
    auto image = theme->getLineImageResource("line" + std::to_string(line));
    EXPECT_TRUE(exists(image->getImg())) << line;
    char name[128];
    std::snprintf(name, sizeof name, theme->getImageResource("line")->getImg().c_str(), line);
    EXPECT_EQ(image->getImg(), name);
  }
  // Level 0 has a picture of its own, so six files are needed for levels 0 to 5.
  for (int level = 0; level <= 5; ++level) {
    char name[128];
    std::snprintf(name, sizeof name, theme->getImageResource("imgStar")->getImg().c_str(), level);
    EXPECT_TRUE(exists(name)) << name;
  }
}

// The descriptors the screens ask for by name, and what each must give them. Scene-flow
// screens (scene base, loading and alert overlays, system popups, room offers) read the
// shared layout; the room screen and its popups read room 1's theme first, then the layout.
enum class Kind { Picture, Button, ButtonWithDisabled, Label, Animation };
enum class Fill { None, Integer, Real };  // what the screen formats a label's format with
// One row of the tables below. The fill is read only for labels, so rows of other kinds leave it
// out, and a label without it has its font checked but not its format.
struct Wanted {
  const char* key;
  Kind kind;
  Fill fill = Fill::None;
};

// These keys are looked up in the layout alone, so a descriptor present only in room 1's theme
// does not satisfy them.
const Wanted kSceneFlow[] = {
    {"mainFrameBg", Kind::Picture},
    {"loadingAnimation", Kind::Animation},
    {"textLoadingAnimation", Kind::Label},
    {"alertPopupImgBg", Kind::Picture},
    {"alertPopupLabelTitle", Kind::Label},
    {"alertPopupLabelMsg", Kind::Label},
    {"alertPopupBtnOk", Kind::ButtonWithDisabled},
    {"imgSystemPopupBg", Kind::Picture},
    {"imgSystemPopupBgForFB", Kind::Picture},
    {"imgSystemPopupBgForPaymentSuccess", Kind::Picture},
    {"imgSystemPopupLightBg", Kind::Picture},
    {"imgSystemPopupLogoForFB", Kind::Picture},
    {"imgSystemPopupAdsLogoForFB", Kind::Picture},
    {"textSystemPopupTitle", Kind::Label},
    {"textSystemPopupDescription", Kind::Label},
    {"btnSystemPopupClose", Kind::Button},
    {"btnSystemPopupCloseForFB", Kind::Button},
    {"btnSystemPopupConnect", Kind::Button},
    {"btnSystemPopupOK", Kind::Button},
    {"btnSystemPopupYes", Kind::Button},
    {"btnSystemPopupYes2", Kind::Button},
    {"btnSystemPopupCollect", Kind::Button},
    {"imgGameRoomUpgradeBg", Kind::Picture},
    {"btnGameRoomUpgradeBuy", Kind::Button},
    {"btnGameRoomUpgradeClose", Kind::Button},
    {"textGameRoomUpgradeJackpot", Kind::Label, Fill::Integer},
    {"textGameRoomUpgradeBonusPool", Kind::Label, Fill::Integer},
    {"textGameRoomUpgradeFreeSpin", Kind::Label, Fill::Integer},
    {"imgGameRoomUnlockBg", Kind::Picture},
    {"btnGameRoomUnlockBuy", Kind::Button},
    {"btnGameRoomUnlockClose", Kind::Button},
    {"textGameRoomUnlockSubTitle", Kind::Label},
};

// Room 1's theme is asked first for each of these keys, and only the descriptor found first is
// checked. Where the theme overrides a key, the layout's entry of the same name is not looked at
// by this table.
const Wanted kRoomScreen[] = {
    // Header and footer.
    {"headerBg", Kind::Picture},
    {"btnCashOut", Kind::Button},
    {"btnAchievement", Kind::Button},
    {"btnSetting", Kind::Button},
    {"imgJackpot", Kind::Button},
    {"imgJackpotAnimation", Kind::Animation},
    {"lblJackpot", Kind::Label, Fill::Real},
    {"userCoins", Kind::Button},
    {"userCoinsLabel", Kind::Label, Fill::Real},
    {"lblUserLevel", Kind::Label, Fill::Integer},
    {"imgExpBar", Kind::Picture},
    {"footerInGameBg", Kind::Picture},
    {"imgSpinBtnBg", Kind::Picture},
    {"imgSpinCounterBg", Kind::Picture},
    {"btnLines", Kind::ButtonWithDisabled},
    {"btnCoins", Kind::ButtonWithDisabled},
    {"btnBetMax", Kind::ButtonWithDisabled},
    {"btnSpin", Kind::ButtonWithDisabled},
    {"btnSpinAuto", Kind::ButtonWithDisabled},
    {"btnSpinAutoStop", Kind::Button},
    {"lblSpinCounter", Kind::Label},
    {"lblLastWin", Kind::Label, Fill::Real},
    {"lblBetLines", Kind::Label, Fill::Integer},
    {"lblBetCoins", Kind::Label},
    {"lblBetTotal", Kind::Label, Fill::Real},
    {"imgSpinAutoAnimation", Kind::Animation},
    {"imgFreeSpinBadge", Kind::Picture},
    {"lblFreeSpin", Kind::Label},
    // Reel frame.
    {"inGameBg", Kind::Picture},
    {"imgSlotPanel", Kind::Picture},
    {"btnUpgrade", Kind::ButtonWithDisabled},
    {"imgGreenBar", Kind::Picture},
    {"imgWinFrameAnimation", Kind::Animation},
    {"imgBigWinAnimation", Kind::Animation},
    {"imgBonusPanel", Kind::Picture},
    {"imgBonusBg", Kind::Picture},
    {"lblBonusCountDown", Kind::Label},
    // Announcements and the treasure chest.
    {"imgRayAnimation", Kind::Picture},
    {"imgLightAnimation", Kind::Picture},
    {"imgBigWinLayer3CoinsAnimation", Kind::Animation},
    {"imgBigWinLayer4TextAnimation", Kind::Animation},
    {"imgBonusGameLayer3TextBgAnimation", Kind::Animation},
    {"imgBonusGameLayer4BonusGameAnimation", Kind::Animation},
    {"imgBonusGameLayer5StartAnimation", Kind::Animation},
    {"imgJackpotStartLayer3CoinsAnimation", Kind::Animation},
    {"imgJackpotStartLayer4JackpotAnimation", Kind::Animation},
    {"imgJackpotWinLayer3CoinsAnimation", Kind::Animation},
    {"imgJackpotWinLayer5WinAnimation", Kind::Animation},
    {"imgScatterLayer3TextBgAnimation", Kind::Animation},
    {"imgScatterLayer4Animation", Kind::Animation},
    {"imgFiveOfKindLayer3TextBgAnimation", Kind::Animation},
    {"imgFiveOfKindLayer4Animation", Kind::Animation},
    {"imgFiveOfKindLayer5FiveAnimation", Kind::Animation},
    {"imgFourOfKindLayer5FourAnimation", Kind::Animation},
    {"imgTreasureChestAnimation", Kind::Animation},
    {"textTreasureChestResult", Kind::Label},
    // Jackpot, level-up and share popups.
    {"imgJackpotPopupBg", Kind::Picture},
    {"textJackpotActivateTitle", Kind::Label},
    {"textJackpotAcriveTitle", Kind::Label},
    {"textJackpotActivateInstruction", Kind::Label},
    {"btnJackpotStart", Kind::Button},
    {"lblJackpotTimeLeft", Kind::Label},
    {"btnJackpotOk", Kind::Button},
    {"textJackpotEarn", Kind::Label, Fill::Real},
    {"textJackpotWinUpgrade", Kind::Label, Fill::Integer},
    {"btnJackpotCollect", Kind::Button},
    {"imgLevelUpPopupBg", Kind::Picture},
    {"textLevelUpEarn", Kind::Label, Fill::Real},
    {"textLevelUpMaxBet", Kind::Label, Fill::Real},
    {"lblLevelUpLevel", Kind::Label},
    {"btnShareSwitch", Kind::Button},
    {"btnLevelUpCollect", Kind::Button},
    {"imgSharePopupBg", Kind::Picture},
    {"imgShareBigWin", Kind::Picture},
    {"imgShareScatter", Kind::Picture},
    {"imgShare5OfAKind", Kind::Picture},
    {"imgShare4OfAKind", Kind::Picture},
    {"imgBonusWheelShareTitle", Kind::Picture},
    {"imgBonusPoolWinPopup", Kind::Picture},
    {"lblShareWin", Kind::Label},
    {"lblShareFriendsBonus", Kind::Label},
    {"lblShareTotal", Kind::Label},
    {"textWinBonusPoolResultCaption", Kind::Label},
    // Out of coins, first entrance, bonus pool started.
    {"imgOutOfCoinsPopupLightBg", Kind::Picture},
    {"imgOutOfCoinsPopupBg", Kind::Picture},
    {"imgOutOfCoinsPopupTitle", Kind::Picture},
    {"imgOutOfCoinsPopupIcon", Kind::Picture},
    {"textOutOfCoinsDesc", Kind::Label},
    {"btnOutOfCoinsPopupClose", Kind::Button},
    {"btnOutOfCoinsPopupBuyNow", Kind::Button},
    {"textFirstEnterRoomBonusTitle", Kind::Label},
    {"textFiestEnterRoomBunusDescription", Kind::Label},
    {"lblFirstEnterRoomBonusAmount", Kind::Label, Fill::Integer},
    {"imgBonusPoolpopupBg", Kind::Picture},
    {"textBonusPoolpopupIntroTitle", Kind::Label},
    {"textBonusPoolpopupInstruction", Kind::Label},
    {"textBonusPoolpopupTimeLimit", Kind::Label},
    {"textBonusPoolpopupTimeLimitValue", Kind::Label},
    {"btnBonusPoolpopupStart", Kind::Button},
    {"imgBonusPoolpopupItemFrame", Kind::Picture},
    // Bonus pool completed: its title and instruction, the box pick and its prize.
    {"textBonusPoolCompletedTitle", Kind::Label},
    {"textBonusPoolCompletedInstruction", Kind::Label},
    {"btnBonusPoolpopupTreasureFrame", Kind::Button},
    {"imgBonusPoolpopupTreasureBox", Kind::Picture},
    {"textBonusChestResult", Kind::Label, Fill::Real},
};

// The resources a screen would read `key` from: the room's theme when `room` and it has
// the descriptor, else the layout when it has it, else nothing.
engine::RefPtr<GameResources> holderOf(const std::string& key, bool room) {
  // With room false the first candidate is a null pointer, which the loop steps over, leaving the
  // layout as the only place to look.
  for (engine::RefPtr<GameResources> r :
       {room ? GameResources::getInstance(1) : engine::RefPtr<GameResources>(), GameResources::getInstance(true)}) {
    const engine::Value* v = r ? r->getResourceReader().getObject(key) : nullptr;
    // A value under the right key that is not a dictionary does not count as a descriptor, so the
    // search goes on to the next holder.
    if (v && v->isDictionary()) return r;
  }
  return nullptr;
}

TEST_F(ShippedContentTest, EveryDescriptorTheScreensAskForIsShippedWithWhatItNeeds) {
  // An ASSERT inside the lambda returns from the lambda only, so one broken descriptor does not
  // stop the remaining rows from being checked.
  auto check = [&](const Wanted& wanted, bool room) {
    // Adds the key to every failure reported from this call, which is why most messages below
    // print just the file or format.
    SCOPED_TRACE(wanted.key);
    engine::RefPtr<GameResources> r = holderOf(wanted.key, room);
    ASSERT_TRUE(r) << "no descriptor";
    switch (wanted.kind) {
      case Kind::Picture:
      case Kind::Button:
      case Kind::ButtonWithDisabled: {
        auto image = r->getImageResource(wanted.key);
        EXPECT_TRUE(exists(image->getImg())) << image->getImg();
        // It decodes, at the size the descriptor gives.
        engine::RefPtr<engine::Texture2D> texture = engine::TextureCache::getInstance()->addImage(image->getImg());
        ASSERT_TRUE(texture) << image->getImg();
        // A descriptor without a positive width makes no claim about size, so the comparison is
        // skipped. Otherwise both dimensions must equal the decoded picture's.
        if (image->getSize().width > 0) {
          EXPECT_EQ(texture->getContentSize().width, image->getSize().width) << image->getImg();
          EXPECT_EQ(texture->getContentSize().height, image->getSize().height) << image->getImg();
        }
        // Both button kinds need a pressed picture, and only the second kind also needs a disabled
        // one. A button that a screen can disable therefore belongs under ButtonWithDisabled, or
        // its third picture goes unchecked here.
        if (wanted.kind != Kind::Picture) {
          EXPECT_TRUE(exists(image->getSelectedImg())) << image->getSelectedImg();
        }
        if (wanted.kind == Kind::ButtonWithDisabled) {
          EXPECT_TRUE(exists(image->getDisabledImg())) << image->getDisabledImg();
        }
        break;
      }
      case Kind::Label: {
        auto label = r->getLabelResource(wanted.key);
        EXPECT_TRUE(exists(label->getFontName())) << label->getFontName();
        // The label's own font opens: no label falls back to the default font.
        engine::RefPtr<engine::Font> font = engine::Font::create(label->getFontName(), label->getFontSize());
        ASSERT_TRUE(font) << label->getFontName();
        EXPECT_FALSE(font->isFallback()) << label->getFontName();
        const std::string& format = label->getFormat();
        // A format the screen fills must take exactly the kind of value it passes (an
        // integer label refuses a real); otherwise the screen falls back to its own.
        if (wanted.fill == Fill::Integer) {
          // Accepting 7 is not enough to prove an integer format, because %.2f would take it and
          // print 7.00. Refusing 7.5 is what rules out a real conversion.
          EXPECT_TRUE(SafeFormat::format(format, SafeFormat::pack(7)).has_value()) << format;
          EXPECT_FALSE(SafeFormat::format(format, SafeFormat::pack(7.5)).has_value()) << format;
        } else if (wanted.fill == Fill::Real) {
          EXPECT_TRUE(SafeFormat::format(format, SafeFormat::pack(7.5)).has_value()) << format;
        }
        if (wanted.fill != Fill::None) {
          // Formatting with no arguments succeeds only if the text holds no conversion at all.
          // Such a label would show the same words whatever value the screen passed.
          EXPECT_FALSE(SafeFormat::format(format, {}).has_value()) << "no conversion in " << format;
        }
        break;
      }
      case Kind::Animation: {
        auto animation = r->getAnimateImageResource(wanted.key);
        // A single frame is rejected here, whereas the walk over all descriptors treats it as a
        // still picture and moves on.
        EXPECT_GT(animation->getNumberOfAnimation(), 1);
        EXPECT_TRUE(animation->getAnimation());
        break;
      }
    }
  };
  for (const Wanted& wanted : kSceneFlow) check(wanted, false);
  for (const Wanted& wanted : kRoomScreen) check(wanted, true);
}

// Every room of the configuration names its picture ("imgKey") in the layout: the lobby,
// the room offers and the room-unlocked popup show it.
TEST_F(ShippedContentTest, EveryConfiguredRoomHasItsPicture) {
  // The reset runs after SetUp has set the search path and before this test first asks for the
  // configuration. The message test below keeps the same order.
  ResourceSandbox::reset();
  const engine::ValueVector* rooms = GameConfigs::getInstance()->getResourceReader().getArray("gameRooms");
  // A missing or empty array has to fail explicitly, since the loop over the rooms would otherwise
  // pass without checking anything.
  ASSERT_TRUE(rooms);
  ASSERT_FALSE(rooms->empty());
  engine::RefPtr<GameResources> layout = GameResources::getInstance(true);
  for (const engine::Value& room : *rooms) {
    ASSERT_TRUE(room.isDictionary());
    const std::string key = room["imgKey"].asString();
    ASSERT_FALSE(key.empty()) << room["gameRoomId"].asInt();
    const engine::Value* v = layout->getResourceReader().getObject(key);
    // The picture must be described in the shared layout. Having it in the room's own theme is not
    // enough, because the lookup never goes there.
    ASSERT_TRUE(v && v->isDictionary()) << key;
    EXPECT_TRUE(exists(layout->getImageResource(key)->getImg())) << key;
  }
}

TEST_F(ShippedContentTest, NumberPicturesDrawEveryCharacter) {
  engine::RefPtr<GameResources> layout = GameResources::getInstance(true);
  for (const char* name : {"numberBigWin", "numberWinCoins"}) {
    auto layer = NumberLayer::create(layout->getImageResource(name)->getImg(), "%.2f", -1234567.89, true, 1.0f,
                                     true, true);
    ASSERT_TRUE(layer) << name;
    // The value -1234567.89 under %.2f gains an x in front and commas between thousands, so the
    // pictures must cover the x, the minus sign, the comma and the point as well as digits.
    EXPECT_EQ(layer->getText(), "x-1,234,567.89");
    // The text has 14 characters and must give 14 children, so a character left without a child
    // shows up as a difference in the counts.
    EXPECT_EQ(layer->getChildren().size(), layer->getText().size()) << name;
  }
}

TEST_F(ShippedContentTest, MessageFormatsTakeTheArgumentsTheirScreensPass) {
  ResourceSandbox::reset();
  engine::RefPtr<MessageSource> messages = MessageSource::getInstance();
  EXPECT_EQ(messages->getPath(), "data/message.plist");
  // A single capture spans all the calls below, so a message or a box raised by any of them fails
  // the two checks at the end.
  engine::ConsoleCapture capture;
  // The argument types matter as much as the values: text, integer and real have to be passed in
  // the order and kind the format expects. When a screen's arguments change, the call here has to
  // change with them.
  EXPECT_FALSE(messages->getMessageReplaced("textPopupGiftReceive", "Ana", 120, "\n").empty());
  EXPECT_FALSE(messages->getMessageReplaced("textPopupGiftSend", "Ana", 1234, "\n").empty());
  EXPECT_FALSE(messages->getMessageReplaced("textAchievementDescription", 500, "Spinner").empty());
  EXPECT_FALSE(messages->getMessageReplaced("textGameUnlockSubTitle", 12, "$0.99").empty());
  EXPECT_FALSE(messages->getMessageReplaced("textClaimGiftCaption", 300).empty());
  EXPECT_FALSE(messages->getMessageReplaced("textShareLevelUpTitle", "Ana", 7).empty());
  EXPECT_FALSE(messages->getMessageReplaced("textMinigameBody", "Ana", "Pick a Treasure", 900.0).empty());
  EXPECT_FALSE(messages->getMessageReplaced("textJackpotWinUpgrade", 2000).empty());
  EXPECT_FALSE(messages->getMessageReplaced("textJackpotEarn", 125000.5f).empty());
  EXPECT_FALSE(messages->getMessage("textWinBonusPoolResultCaption").empty());
  // Descriptions 1 and 2 are filled with a real, while description 6 below is filled with an
  // integer.
  for (int id : {1, 2}) EXPECT_FALSE(messages->getMessageReplaced("textSystemPopupDescription" + std::to_string(id), 12.5).empty());
  EXPECT_FALSE(messages->getMessageReplaced("textSystemPopupDescription6", 5000).empty());
  // These ids need both a title and a description, and 5 is not among them. Only presence is
  // checked here, so a description that takes arguments needs a call of its own above.
  for (int id : {1, 2, 3, 4, 6, 7, 8, 9}) {
    EXPECT_TRUE(messages->hasMessage("textSystemPopupTitle" + std::to_string(id))) << id;
    EXPECT_TRUE(messages->hasMessage("textSystemPopupDescription" + std::to_string(id))) << id;
  }
  EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
  EXPECT_TRUE(capture.boxes().empty());
}

}  // namespace
