/*
 * Writes small plist files into a sandbox and checks what GameResources reads from them, for the
 * general layout and for room themes. getInstance() with a bool gives the layout, with a number
 * the theme of that room. The profile's version numbers decide between the built-in and the
 * unpacked copy, so the tests write both copies with different marks and change the versions
 * between calls. Instances are shared until clean() or another room replaces them, which makes the
 * order of the calls part of each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResourceSandbox.h"
#include "engine/platform/ConsoleCapture.h"
#include "libs/GameUtils/include/GameResources.h"

using namespace GameUtils;

namespace {

// The origin entry carries the mark that tells two otherwise equal layouts apart: "builtin" gives
// the picture "builtin.png". notADescriptor is text on purpose, for the look-up that expects a
// dictionary.
engine::Value layoutWith(const std::string& origin) {
  return dict({{"origin", dict({{"img", origin + ".png"}, {"posX", 1}})},
               {"designResolution", dict({{"width", 480}, {"height", 320}})},
               {"contentScaleFactor", 2.0},
               {"btnSpin", dict({{"img", "spin.png"}, {"selectedImg", "spin_on.png"}, {"posX", 400}, {"posY", 24}})},
               {"notADescriptor", "text"},
               {"headerInGameBg", dict({{"rm001", dict({{"img", "header1.png"}, {"posY", 300}})}})},
               {"soundEffectSpin", dict({{"soundEffect", "sounds/spin.wav"}, {"repeat", true}})}});
}

// The room number is stored in the theme as a mark of which copy was read. The keys 11, 1, 9 are
// neither sorted nor equal to their positions, so a look-up by index would not pass for one by
// key.
engine::Value themeOfRoom(int room) {
  engine::ValueVector symbols;
  for (int key : {11, 1, 9})
    symbols.push_back(dict({{"key", key}, {"img", "sym" + std::to_string(key) + ".png"}, {"numberOfAnimation", 6},
                            {"imgWidth", 44.9}, {"imgHeight", 30}, {"isReverse", true}, {"baseNumber", 4}}));
  // A fourth element that is no dictionary: it counts in the raw array but not in the list built
  // by key.
  symbols.push_back(engine::Value("not an entry"));
  return dict({{"room", room},
               {"numberOfSymbols", 19},
               {"symbolsArray", engine::Value(symbols)},
               {"lineArray", dict({{"line3", dict({{"img", "line3.png"}, {"posX", 122}, {"posY", 87},
                                                   {"zOrder", 5}}) }})}});
}

class GameResourcesTest : public ::testing::Test {
 protected:
  ResourceSandbox sandbox;
  void writeBuiltinLayout() { ResourceSandbox::writePlist(sandbox.builtin() + "data/layout.plist", layoutWith("builtin")); }
  // Both copies of the configuration name the folder "hd", so the layout path comes out the same
  // whichever one is read. The built-in layout is not written here; tests that compare the two
  // call writeBuiltinLayout() as well.
  void writeDownloadedLayout() {
    // The configuration's "resourcePath" inside the unpacked common package.
    ResourceSandbox::writePlist(sandbox.builtin() + "configs/default.plist",
                                dict({{"deviceConfig", dict({{"iPhone_3.5_r", dict({{"resourcePath", "hd"}})}})}}));
    ResourceSandbox::writePlist(ResourceSandbox::unpacked() + "configs/default.plist",
                                dict({{"deviceConfig", dict({{"iPhone_3.5_r", dict({{"resourcePath", "hd"}})}})}}));
    ResourceSandbox::writePlist(ResourceSandbox::unpacked() + "hd/data/layout.plist", layoutWith("downloaded"));
  }
  // Reads the mark back as a file name, such as "downloaded.png".
  static std::string origin(const engine::RefPtr<GameResources>& r) { return r->getImageResource("origin")->getImg(); }
};

TEST_F(GameResourcesTest, LayoutLookUpsByName) {
  writeBuiltinLayout();
  engine::RefPtr<GameResources> layout = GameResources::getInstance(true);
  EXPECT_TRUE(layout->getConfigType());
  auto spin = layout->getImageResource("btnSpin");
  EXPECT_EQ(spin->getImg(), "spin.png");
  EXPECT_EQ(spin->getSelectedImg(), "spin_on.png");
  EXPECT_EQ(spin->getPosition(), engine::Vec2(400, 24));
  // One descriptor can be asked for as different kinds; each kind picks the fields it knows and
  // gives defaults for the rest. btnSpin has no font size, so as a label it answers 10.
  EXPECT_EQ(layout->getResource("btnSpin")->getPosition(), engine::Vec2(400, 24));
  EXPECT_EQ(layout->getAnimateImageResource("btnSpin")->getImg(), "spin.png");
  EXPECT_EQ(layout->getLabelResource("btnSpin")->getFontSize(), 10);
  auto sound = layout->getSoundEffectResource("soundEffectSpin");
  EXPECT_EQ(sound->getSoundEffect(), "sounds/spin.wav");
  EXPECT_TRUE(sound->getRepeat());
  EXPECT_EQ(layout->getDesignedWidth(), 480);
  EXPECT_EQ(layout->getDesignedHeight(), 320);
  EXPECT_FLOAT_EQ(layout->getContentScaleFactor(), 2.0f);
  // Headers are nested one level deeper, by room name, and an unknown room gives an empty picture
  // instead of a null result.
  auto header = layout->getHeaderInGameBackground("rm001");
  EXPECT_EQ(header->getImg(), "header1.png");
  EXPECT_EQ(header->getPosition().y, 300.0f);
  EXPECT_EQ(layout->getHeaderInGameBackground("rm009")->getImg(), "");

  // Unknown names and descriptors of the wrong kind give every default; the latter a log line.
  engine::ConsoleCapture capture;
  // These look-ups must stay silent, so the empty capture is checked before the wrong kind of
  // entry is asked for.
  EXPECT_EQ(layout->getImageResource("nothing")->getImg(), "");
  EXPECT_TRUE(layout->getImageResource("nothing")->getEnabled());
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_EQ(layout->getLabelResource("notADescriptor")->getFormat(), "");
  EXPECT_TRUE(capture.contains("\"notADescriptor\""));
  EXPECT_TRUE(capture.contains("not a dictionary"));
}

TEST_F(GameResourcesTest, SharedPrivateAndCleanedInstances) {
  writeBuiltinLayout();
  engine::RefPtr<GameResources> a = GameResources::getInstance(true);
  EXPECT_EQ(GameResources::getInstance(true).get(), a.get());
  engine::RefPtr<GameResources> own = GameResources::getInstance(false);
  EXPECT_NE(own.get(), a.get());
  EXPECT_EQ(origin(own), "builtin.png");
  GameResources::clean();
  // Since a still holds the old object, the new one cannot get the same address, and comparing
  // pointers is a valid test.
  EXPECT_NE(GameResources::getInstance(true).get(), a.get());
  EXPECT_EQ(origin(a), "builtin.png");  // a holder keeps its instance
}

TEST_F(GameResourcesTest, DownloadedLayoutOnlyWithAGameDataVersionAndForTheSharedInstance) {
  writeBuiltinLayout();
  writeDownloadedLayout();
  // Without a game data version the unpacked layout is ignored although it is already on disk.
  EXPECT_EQ(origin(GameResources::getInstance(true)), "builtin.png");
  UserData::getInstance()->setGameDataVersion(3);
  EXPECT_EQ(origin(GameResources::getInstance(true)), "builtin.png");  // kept until clean()
  EXPECT_EQ(origin(GameResources::getInstance(false)), "builtin.png");  // init(false): built-in
  GameResources::clean();
  // Both caches are dropped: the layout is found through the configuration's resource path, so the
  // configuration has to be read again as well.
  GameConfigs::clean();
  engine::RefPtr<GameResources> layout = GameResources::getInstance(true);
  EXPECT_EQ(origin(layout), "downloaded.png");
  // The path is put together from the unpacked folder, the configured "hd" and the fixed
  // data/layout.plist.
  EXPECT_EQ(layout->getResourcePath(), ResourceSandbox::unpacked() + "hd/data/layout.plist");
}

TEST_F(GameResourcesTest, RoomThemeIsBuiltInForRoomOneUntilItsPackageIsUnpacked) {
  ResourceSandbox::writePlist(sandbox.builtin() + "rm001/data/theme.plist", themeOfRoom(1));
  ResourceSandbox::writePlist(ResourceSandbox::unpacked() + "rm001/data/theme.plist", themeOfRoom(101));
  ResourceSandbox::writePlist(ResourceSandbox::unpacked() + "rm002/data/theme.plist", themeOfRoom(2));
  ResourceSandbox::writePlist(sandbox.builtin() + "rm003/data/theme.plist", themeOfRoom(3));

  // An unpacked copy with the mark 101 exists, but room 1 has no installed version yet, so the
  // built-in theme with the mark 1 is used.
  engine::RefPtr<GameResources> one = GameResources::getInstance(1);
  EXPECT_FALSE(one->getConfigType());
  EXPECT_EQ(one->getRoomId(), 1);
  EXPECT_EQ(one->getInt("room"), 1);
  EXPECT_EQ(one->getResourcePath(), "rm001/data/theme.plist");
  // Zero names no room and gives the theme in use. The same holds for -4 below, which by then
  // answers with room 2 rather than room 1.
  EXPECT_EQ(GameResources::getInstance(0).get(), one.get());
  EXPECT_EQ(GameResources::getInstance(1).get(), one.get());

  engine::RefPtr<GameResources> two = GameResources::getInstance(2);
  EXPECT_NE(two.get(), one.get());
  EXPECT_EQ(two->getInt("room"), 2);
  EXPECT_EQ(GameResources::getInstance(-4).get(), two.get());
  // Other rooms only ever come from packages: a built-in copy is not read.
  EXPECT_EQ(GameResources::getInstance(3)->getInt("room"), 0);

  // Room 3 was asked for last, so room 1 has to be looked up afresh, and now its installed version
  // selects the unpacked copy.
  UserData::getInstance()->setRoomVersion(1, 1);
  EXPECT_EQ(GameResources::getInstance(1)->getInt("room"), 101);
  EXPECT_EQ(GameResources::getInstance(1)->getResourcePath(), ResourceSandbox::unpacked() + "rm001/data/theme.plist");
}

TEST_F(GameResourcesTest, SymbolsAndLinesOfATheme) {
  ResourceSandbox::writePlist(sandbox.builtin() + "rm001/data/theme.plist", themeOfRoom(1));
  engine::RefPtr<GameResources> theme = GameResources::getInstance(1);
  EXPECT_EQ(theme->getInt("numberOfSymbols"), 19);
  ASSERT_TRUE(theme->getSymbolArray());
  // The raw array keeps the text entry, hence 4 here and 3 in the list below.
  EXPECT_EQ(theme->getSymbolArray()->size(), 4u);
  // Found by its "key" value: 9 belongs to the third entry. Key 4 matches no entry and gives null.
  const engine::ValueMap* wild = theme->getSymbol(9);
  ASSERT_TRUE(wild);
  EXPECT_EQ(wild->at("img").asString(), "sym9.png");
  EXPECT_EQ(theme->getSymbol(4), nullptr);
  const std::map<int, engine::ValueMap> list = theme->getSymbolList();
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list.at(1).at("img").asString(), "sym1.png");

  // A symbol entry given directly: integer frame sizes, no reverse run or base number.
  auto animation = theme->getAnimateImageResource(wild);
  EXPECT_EQ(animation->getNumberOfAnimation(), 6);
  // The width 44.9 is cut to 44, not rounded to 45. The entry's isReverse and baseNumber are set
  // to true and 4, so the defaults below show that they are not read on this path.
  EXPECT_FLOAT_EQ(animation->getFrameWidth(), 44.0f);
  EXPECT_FALSE(animation->getIsReverse());
  EXPECT_EQ(animation->getBaseNumber(), 0);
  // The typed null selects the overload that takes an entry rather than a name; it answers with
  // defaults.
  EXPECT_EQ(theme->getAnimateImageResource(static_cast<const engine::ValueMap*>(nullptr))->getNumberOfAnimation(), 0);

  auto line = theme->getLineImageResource("line3");
  EXPECT_EQ(line->getImg(), "line3.png");
  EXPECT_EQ(line->getPosition(), engine::Vec2(122, 87));
  EXPECT_EQ(line->getZOrder(), 0);  // picture and position only
  // The whole name must match: "line30" does not fall back to "line3".
  EXPECT_EQ(theme->getLineImageResource("line30")->getImg(), "");
}

TEST_F(GameResourcesTest, MissingFilesAnswerDefaultsWithoutAMessageBox) {
  engine::ConsoleCapture capture;
  engine::RefPtr<GameResources> layout = GameResources::getInstance(true);
  engine::RefPtr<GameResources> theme = GameResources::getInstance(7);
  // Neither the layout nor the theme of room 7 has a file, yet both instances exist and can be
  // asked like loaded ones. Containers come back as null or empty, numbers as 0 and names as empty
  // text.
  for (const auto& r : {layout, theme}) {
    EXPECT_EQ(r->getImageResource("btnSpin")->getImg(), "");
    EXPECT_EQ(r->getSymbolArray(), nullptr);
    EXPECT_EQ(r->getSymbol(1), nullptr);
    EXPECT_TRUE(r->getSymbolList().empty());
    EXPECT_EQ(r->getInt("numberOfSymbols"), 0);
    EXPECT_EQ(r->getDesignedWidth(), 0);
    EXPECT_EQ(r->getSoundEffectResource("soundEffectPopup")->getSoundEffect(), "");
  }
  // A missing file is reported in the log alone, without a box.
  EXPECT_TRUE(capture.boxes().empty());
  EXPECT_TRUE(capture.contains("cannot read"));
}

}  // namespace
