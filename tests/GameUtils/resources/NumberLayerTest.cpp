/*
 * Tests a layer that shows a number as a row of character pictures: the text it builds, where the
 * pictures land and how two timed transitions move the value. SetUp() writes small PNGs whose
 * widths come from widthOf(), so expected positions follow from plain sums. The transition tests
 * add their layer to the running scene and then advance the clock by hand with runUntil(). Random
 * values come from a scripted source, so a displayed value can be checked at a known moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ResourceSandbox.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/platform/Random.h"
#include "engine/platform/ScriptedRandomSource.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "libs/GameUtils/include/NumberLayer.h"

using GameUtils::NumberLayer;

namespace {

constexpr const char* kPictures = "num/n_%s.png";

// One picture per character name; widths tell them apart.
int widthOf(const std::string& name) {
  if (name == "Comma" || name == "Dot") return 4;
  if (name == "plus" || name == "minus" || name == "x") return 8;
  // A digit picture is 10 plus its digit wide, so "7" gives 17. The named characters have to be
  // handled above, as this looks at the first character alone.
  return 10 + (name[0] - '0');
}

class NumberLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Dot", "Comma", "x", "plus", "minus"})
      ResourceSandbox::writeSolidPng(sandbox.builtin() + "num/n_" + name + ".png", widthOf(name),
                                     std::string(name) == "Comma" ? 6 : 14);
    engine::Director::getInstance().resetForTesting();
    scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
  }
  void TearDown() override {
    engine::Director::getInstance().resetForTesting();
    // The random source is process-wide; left in place, the scripted one would feed the tests that
    // follow.
    engine::Random::setUniformSource(nullptr);
  }
  // Advances the director's clock to `seconds` after the start of the test in 10 ms ticks.
  void runUntil(double seconds) {
    // The half-tick margin absorbs rounding in the summed clock: for 1.0 the loop stops after 100
    // ticks, whether the sum lands just under or just over. A time already passed runs no tick.
    while (clock_ + 0.005 < seconds) {
      engine::Director::getInstance().tick(0.01f);
      clock_ += 0.01;
    }
  }

  ResourceSandbox sandbox;
  engine::RefPtr<engine::Scene> scene;
  // Seconds since the test began, summed over all runUntil() calls; a test that wants a wait
  // rather than a moment adds to it.
  double clock_ = 0.0;
};

TEST_F(NumberLayerTest, CommaGroupsAndCentredPictureRow) {
  auto layer = NumberLayer::create(kPictures, "%.0f", 1234567);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->getPictureNames(),
            (std::vector<std::string>{"1", "Comma", "2", "3", "4", "Comma", "5", "6", "7"}));
  ASSERT_EQ(layer->getChildren().size(), 9u);
  // The widths are 11 + 4 + 12 + 13 + 14 + 4 + 15 + 16 + 17 = 106, so the row spans -53 to 53 and
  // the content size is 53 x 7.
  float total = 0, left = 1e9f, right = -1e9f;
  for (int tag = 1; tag <= 9; ++tag) {
    auto* sprite = dynamic_cast<engine::Sprite*>(layer->getChildByTag(tag));
    ASSERT_TRUE(sprite) << tag;
    const float w = sprite->getContentSize().width;
    // Tags count from 1 in reading order, the name list from 0.
    EXPECT_EQ(w, widthOf(layer->getPictureNames()[static_cast<std::size_t>(tag - 1)])) << tag;
    EXPECT_EQ(sprite->getPositionY(), 0.0f);
    total += w;
    left = std::min(left, sprite->getPositionX() - w / 2);
    right = std::max(right, sprite->getPositionX() + w / 2);
  }
  // No spacing: the pictures touch and the row is centred on the origin.
  EXPECT_FLOAT_EQ(right - left, total);
  EXPECT_FLOAT_EQ(left, -total / 2);
  // Content size: (width, tallest) x content scale factor (1 here) x 0.5.
  EXPECT_EQ(layer->getContentSize(), engine::Size(total * 0.5f, 14 * 0.5f));
  EXPECT_EQ(layer->getDisplayNumber(), 1234567.0);
}

TEST_F(NumberLayerTest, SpacingIsDoubledAndSitsAroundEachPicture) {
  auto layer = NumberLayer::create(kPictures, "%.0f", 12, false, 3.0f, false, false);
  EXPECT_FLOAT_EQ(layer->getSpacing(), 6.0f);
  auto* one = layer->getChildByTag(1);
  auto* two = layer->getChildByTag(2);
  // Each picture has 6 on both sides: 11 + 12 + 24 = 47. The first centre is at 5.5 + 6 - 23.5 =
  // -12, and the second lies 5.5 + 6 + 12 = 23.5 further right, because two gaps meet between the
  // pictures.
  const float total = 11 + 12 + 4 * 6.0f;
  EXPECT_FLOAT_EQ(one->getPositionX(), 11 / 2.0f + 6 - total / 2);
  EXPECT_FLOAT_EQ(two->getPositionX() - one->getPositionX(), 11 / 2.0f + 12 / 2.0f + 12);
}

TEST_F(NumberLayerTest, TextOfNumberFormatAndFlags) {
  struct Case {
    const char* format;
    double number;
    bool comma, x, sign;
    const char* text;
  };
  // Groups are counted from the right of the whole part, so 123456 gets one comma and none in
  // front. The sign flag adds a plus and leaves a negative number as it is; x goes before the
  // sign. The last three formats do not fit a single real and give an empty text.
  const Case cases[] = {
      {"%.0f", 1234567, true, false, false, "1,234,567"},
      {"%.0f", 123456, true, false, false, "123,456"},
      {"%.0f", 999, true, false, false, "999"},
      {"%.2f", 1234.5, true, false, false, "1,234.50"},
      {"%.0f", 1234, false, false, false, "1234"},
      {"%.0f", -1234567, true, false, false, "-1,234,567"},
      {"%.0f", -1234, true, false, true, "-1,234"},
      {"%.0f", 5, false, false, true, "+5"},
      {"%.0f", 12, false, true, false, "x12"},
      {"%.0f", 3, false, true, true, "x+3"},
      {"%d", 5, true, false, false, ""},   // a real cannot fill %d
      {"%s", 5, true, false, false, ""},
      {"%f%f", 5, true, false, false, ""},  // reads past the one number
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberLayer::textFor(c.format, c.number, c.comma, c.x, c.sign), c.text) << c.format << " " << c.number;
}

TEST_F(NumberLayerTest, SignXAndMissingOrRefusedPictures) {
  auto layer = NumberLayer::create(kPictures, "%.1f", -2.5, true, 0.0f, true, true);
  EXPECT_EQ(layer->getPictureNames(), (std::vector<std::string>{"x", "minus", "2", "Dot", "5"}));
  // A character without a picture is left out; other characters have no picture name.
  std::filesystem::remove(sandbox.builtin() + "num/n_Comma.png");
  // Without this the removed comma picture could still come from the texture cache.
  engine::TextureCache::destroyInstance();
  layer->setNumber(1000);
  EXPECT_EQ(layer->getText(), "x+1,000.0");
  EXPECT_EQ(layer->getPictureNames(), (std::vector<std::string>{"x", "plus", "1", "0", "0", "0", "Dot", "0"}));
  EXPECT_EQ(layer->getChildren().size(), 8u);

  engine::ConsoleCapture capture;
  // One name cannot fill three %s. The layer is still created, just without pictures, and the log
  // says which format was refused.
  auto hostile = NumberLayer::create("num/%s%s%s.png", "%.0f", 7);
  ASSERT_TRUE(hostile);
  EXPECT_TRUE(hostile->getChildren().empty());
  EXPECT_TRUE(capture.contains("picture format"));
  auto badNumber = NumberLayer::create(kPictures, "%n", 7);
  EXPECT_TRUE(badNumber->getChildren().empty());
  EXPECT_TRUE(capture.contains("number format"));
}

TEST_F(NumberLayerTest, TransitionClimbsInThirtyStepsAndEndsOnTheTarget) {
  auto layer = NumberLayer::create(kPictures, "%.0f", 0);
  scene->addChild(layer);
  // Each of the thirty steps adds 300 / 30 = 10. The first 27 wait 0.08 s each and the last three
  // 0.2 s, so the run takes 2.16 + 0.6 = 2.76 s.
  layer->setNumberWithTransition(300);
  EXPECT_TRUE(layer->isTransitionRunning());
  EXPECT_EQ(layer->getDisplayNumber(), 0.0);
  runUntil(0.085);
  EXPECT_DOUBLE_EQ(layer->getDisplayNumber(), 10);
  runUntil(27 * 0.08 + 0.005);  // the quick steps are done
  EXPECT_NEAR(layer->getDisplayNumber(), 270, 1e-9);
  runUntil(27 * 0.08 + 0.19);  // the slow ones wait 0.2 s each
  EXPECT_NEAR(layer->getDisplayNumber(), 270, 1e-9);
  runUntil(27 * 0.08 + 0.205);
  EXPECT_NEAR(layer->getDisplayNumber(), 280, 1e-9);
  runUntil(27 * 0.08 + 0.6 + 0.01);
  EXPECT_EQ(layer->getDisplayNumber(), 300.0);
  EXPECT_FALSE(layer->isTransitionRunning());
  EXPECT_EQ(layer->getText(), "300");

  // Downwards, with a step that does not divide evenly, still ends exactly on the target.
  layer->setNumberWithTransition(299.99);
  // Longer than the whole run. The exact comparison below can hold because the end shows the
  // target itself, not a sum of steps of -0.01 / 30.
  runUntil(clock_ + 3.0);
  EXPECT_EQ(layer->getDisplayNumber(), 299.99);
}

TEST_F(NumberLayerTest, RandomTransitionShowsNumbersBelowTheStartThenTheTarget) {
  // 0, a quarter, a half and nearly all of the 32-bit range.
  auto source = std::make_shared<engine::ScriptedRandomSource>(
      std::vector<std::uint32_t>{0u, 0x40000000u, 0x80000000u, 0xFFFFFFFFu});
  engine::Random::setUniformSource(source);
  auto layer = NumberLayer::create(kPictures, "%.0f", 1000);
  scene->addChild(layer);
  layer->setNumberWithRandomTransition(5000);
  // The values are all drawn when the transition starts: 40 steps, of which the last shows the
  // target and needs no draw.
  EXPECT_EQ(source->drawn(), 39u);
  runUntil(0.205);
  EXPECT_EQ(layer->getDisplayNumber(), 0.0);
  runUntil(0.405);
  EXPECT_EQ(layer->getDisplayNumber(), 250.0);
  runUntil(0.605);
  EXPECT_EQ(layer->getDisplayNumber(), 500.0);
  runUntil(0.705);
  // 0xFFFFFFFF is just under the full range, so 1000 times that share is cut to 999 and stays
  // below the start. 0x40000000 is a quarter of the range, hence the 250 earlier.
  EXPECT_EQ(layer->getDisplayNumber(), 999.0);
  // 3 x 0.2 + 30 x 0.1 + 3 x 0.2 + 2 x 0.4 + 2 x 0.8 = 6.6 s
  runUntil(6.55);
  EXPECT_TRUE(layer->isTransitionRunning());
  EXPECT_LT(layer->getDisplayNumber(), 1000.0);
  runUntil(6.61);
  EXPECT_FALSE(layer->isTransitionRunning());
  EXPECT_EQ(layer->getDisplayNumber(), 5000.0);

  // From 0 every step shows 0; setNumber stops a running transition.
  layer->setNumber(0);
  layer->setNumberWithRandomTransition(77);
  runUntil(clock_ + 1.0);
  EXPECT_EQ(layer->getDisplayNumber(), 0.0);
  layer->setNumber(12);
  EXPECT_FALSE(layer->isTransitionRunning());
  // Longer than a full run of 6.6 s, so a step left over from the stopped transition would have
  // replaced the 12.
  runUntil(clock_ + 7.0);
  EXPECT_EQ(layer->getDisplayNumber(), 12.0);
}

}  // namespace
