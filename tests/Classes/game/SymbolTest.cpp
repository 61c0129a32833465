/*
 * Builds Symbol objects from theme dictionaries and checks their id, size, picture and win
 * animation. dictionary() supplies a complete set of entries, which some cases then alter. The
 * Director is one shared instance, so the cases that run animations reset it before creating their
 * symbol, and the timing case drives it by hand with tick().
 */
#include <gtest/gtest.h>

#include "Classes/game/Symbol.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace {

// A single-frame dictionary still names the sheet in "animatedImg", so the still-picture case
// cannot pass merely because that entry is absent. With multiFile the entry is a pattern whose %d
// takes the frame number.
engine::ValueMap dictionary(int frames, bool multiFile) {
  const std::string dir = LUMORA_TEST_DATA_DIR;
  engine::ValueMap d;
  d["key"] = 12;
  d["img"] = dir + (frames > 1 ? "/sheet.png" : "/still.png");
  d["numberOfAnimation"] = frames;
  d["imgWidth"] = 80;
  d["imgHeight"] = 60;
  d["imgHWidth"] = 80;
  d["animatedImg"] = multiFile ? dir + "/frame%d.png" : dir + "/sheet.png";
  d["isMultiFile"] = multiFile;
  return d;
}

TEST(SymbolTest, StillSymbolShowsTheWholePictureAndHasNoAnimation) {
  engine::Director::getInstance().resetForTesting();
  auto s = Symbol::create(dictionary(1, false));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getSymbolId(), 12);
  EXPECT_FLOAT_EQ(s->getContentSize().width, 80.0f);
  EXPECT_FALSE(s->hasWinAnimation());
  // Starting without an animation must do nothing, rather than leave the symbol marked as running.
  s->startWinAnimation();
  EXPECT_FALSE(s->isWinAnimationRunning());
}

TEST(SymbolTest, AnimatedSymbolsCutTheirPictureAndLoopTheirFrames) {
  for (bool multiFile : {true, false}) {
    engine::Director::getInstance().resetForTesting();
    auto s = Symbol::create(dictionary(3, multiFile));
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->getContentSize().width, 80.0f) << multiFile;  // first cell of the sheet
    ASSERT_TRUE(s->hasWinAnimation()) << multiFile;
    s->startWinAnimation();
    s->startWinAnimation();  // once only
    // A second action would mean that the repeated start stacked another loop on the first.
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
    s->stopWinAnimation();
    EXPECT_FALSE(s->isWinAnimationRunning());
  }
}

TEST(SymbolTest, WinAnimationShowsAFrameEveryTenthOfASecondAndLoops) {
  engine::Director::getInstance().resetForTesting();
  auto scene = engine::Scene::create();
  auto s = Symbol::create(dictionary(3, false));
  ASSERT_TRUE(s && s->hasWinAnimation());
  scene->addChild(s);
  engine::Director::getInstance().runWithScene(scene);
  engine::Director::getInstance().tick(0.0f);
  s->startWinAnimation();
  // Cells of the sheet at x = 0, 80, 160, then the first again.
  std::vector<float> shown;
  for (int step = 0; step < 4; ++step) {
    // The short first step puts the samples at 0.01, 0.11, 0.21 and 0.31 seconds, clear of the
    // frame changes at each tenth, so float rounding cannot tip a sample into the neighbouring
    // frame.
    engine::Director::getInstance().tick(step == 0 ? 0.01f : 0.1f);
    shown.push_back(s->getTextureRect().origin.x);
  }
  EXPECT_EQ(shown, (std::vector<float>{0.0f, 80.0f, 160.0f, 0.0f}));
  EXPECT_TRUE(s->isWinAnimationRunning());
  engine::Director::getInstance().resetForTesting();
}

TEST(SymbolTest, ThemeDataThatDoesNotFitGivesWhatItCanWithoutReadingPastIt) {
  engine::Director::getInstance().resetForTesting();
  // The sheet holds three cells of 80 x 60; five announced frames animate those three.
  auto sheet = Symbol::create(dictionary(5, false));
  ASSERT_TRUE(sheet && sheet->hasWinAnimation());
  EXPECT_EQ(sheet->getWinAnimation()->getFrames().size(), 3u);
  // A frame pattern that does not take one integer is refused, not formatted.
  for (const char* pattern : {"/frame%s.png", "/frame%d%d.png", "/frame%n.png"}) {
    engine::ValueMap d = dictionary(3, true);
    d["animatedImg"] = std::string(LUMORA_TEST_DATA_DIR) + pattern;
    auto s = Symbol::create(d);
    ASSERT_TRUE(s) << pattern;
    // A refused pattern costs only the animation; the symbol itself is still created.
    EXPECT_FALSE(s->hasWinAnimation()) << pattern;
  }
}

TEST(SymbolTest, MissingPictureStillGivesASymbol) {
  engine::ValueMap d;
  d["key"] = 4;
  d["img"] = "[EXT]rm001/missing.png";
  auto s = Symbol::create(d);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getSymbolId(), 4);
  EXPECT_FALSE(s->hasTexture());
  // A name without the [EXT] prefix comes back unchanged.
  EXPECT_EQ(Symbol::resolveImage("plain.png"), "plain.png");
  EXPECT_NE(Symbol::resolveImage("[EXT]a.png").find("games/resources/"), std::string::npos);
}

}  // namespace
