/*
 * Checks text labels from layout to drawing: sizes must agree with the font, lines must wrap and
 * align inside their box, and the resulting quads must land where expected. Labels are added to
 * the fixture's scene, and drawn() gives the draw calls to inspect, including the texture pixels.
 * Both label kinds are also created with fonts that cannot be read, where they must still show
 * text.
 */
#include <gtest/gtest.h>

#include "NodesTestSupport.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/platform/ConsoleCapture.h"

using namespace engine;

using LabelTest = NodesTest;

const char* const kFont = LUMORA_SOURCE_DIR "/content/fonts/DejaVuSans.ttf";

TEST_F(LabelTest, SizeComesFromTheFontSoCentringIsReal) {
  RefPtr<Label> label = Label::createWithTTF("Spin", kFont, 20);
  RefPtr<Font> font = Font::create(kFont, 20);
  // The expected size is measured with a separately created Font of the same file and size, so no
  // pixel widths are hard-coded.
  EXPECT_FLOAT_EQ(label->getContentSize().width, font->measure("Spin"));
  EXPECT_FLOAT_EQ(label->getContentSize().height, font->getLineHeight());
  label->setPosition(240, 160);
  label->setColor(Color3B(255, 200, 0));
  scene_->addChild(label);

  const auto& calls = drawn();
  ASSERT_EQ(calls.size(), 1u) << "one textured quad per label";
  EXPECT_NEAR(calls[0].world.getMidX(), 240, 1.0f);
  EXPECT_NEAR(calls[0].world.getMidY(), 160, 1.0f);
  EXPECT_EQ(calls[0].color, Color4B(255, 200, 0, 255));
  // the rasterised text really has ink in it
  const Image& pixels = calls[0].texture->getImage();
  bool ink = false;
  // Looks at the fourth byte of each four-byte pixel, its alpha, and stops at the first that is
  // not zero.
  for (std::size_t i = 3; i < pixels.pixels().size() && !ink; i += 4) ink = pixels.pixels()[i] > 0;
  EXPECT_TRUE(ink);

  float before = label->getContentSize().width;
  label->setString("Spin again");
  EXPECT_GT(label->getContentSize().width, before);
  EXPECT_NE(drawn()[0].texture, nullptr);
}

TEST_F(LabelTest, BoxWrapsLinesAndAlignsThem) {
  RefPtr<Label> label = Label::createWithTTF("one two three four five six", kFont, 16, Size(80, 0),
                                             TextAlignment::Center);
  EXPECT_EQ(label->getContentSize().width, 80);
  const TextLayout& layout = label->getLayout();
  ASSERT_GT(layout.lines().size(), 1u);
  for (const auto& line : layout.lines()) {
    EXPECT_LE(line.width, 80.0f) << line.text;
    EXPECT_NEAR(line.x, (80 - line.width) / 2, 0.01f);
  }
  label->setDimensions(Size(300, 100));
  label->setHorizontalAlignment(TextAlignment::Right);
  EXPECT_EQ(label->getContentSize(), Size(300, 100));
  // The layout is fetched again because the box and alignment have changed; a right-aligned line
  // starts at the box width minus its own.
  EXPECT_NEAR(label->getLayout().lines()[0].x, 300 - label->getLayout().lines()[0].width, 0.01f);
}

TEST_F(LabelTest, TextStartsAtTheTopOfItsBox) {
  RefPtr<Label> label = Label::createWithTTF("Top", kFont, 16, Size(100, 100));
  scene_->addChild(label);
  const Image& pixels = drawn().at(0).texture->getImage();
  ASSERT_EQ(pixels.height(), 100);
  // Reports whether any pixel in rows from `from` up to but not including `to` has a non-zero low
  // byte.
  auto inkInRows = [&](int from, int to) {
    for (int y = from; y < to; ++y)
      for (int x = 0; x < pixels.width(); ++x)
        if ((pixels.pixelAt(x, y) & 0xFF) != 0) return true;
    return false;
  };
  EXPECT_TRUE(inkInRows(0, 30)) << "image rows run from the top";
  // One line at size 16 fits in the first 30 rows, so ink further down would mean the text was
  // centred or placed at the bottom.
  EXPECT_FALSE(inkInRows(30, 100));
}

TEST_F(LabelTest, UnreadableFontFallsBackAndStillLaysOut) {
  ConsoleCapture console;
  RefPtr<Label> label = Label::createWithTTF("Coins", "fonts/VAGROUND.ttf", 18);
  RefPtr<Label> truncated = Label::createWithTTF("Coins", "truncated.ttf", 18);
  ASSERT_TRUE(label->getFont());
  EXPECT_TRUE(label->getFont()->isFallback());
  EXPECT_GT(label->getContentSize().width, 0);
  // Both unusable files must lead to the same fallback font, so the same text at the same size
  // measures equally.
  EXPECT_EQ(truncated->getContentSize(), label->getContentSize());
}

using LabelBMFontTest = NodesTest;

TEST_F(LabelBMFontTest, EachGlyphIsAQuadFromItsPage) {
  RefPtr<LabelBMFont> label = LabelBMFont::create("12", "digits.fnt");
  ASSERT_TRUE(label->hasBitmapFont());
  // Two advances of 9 less the kerning of 2 give a width of 16; the height is the line height of
  // 18.
  EXPECT_EQ(label->getContentSize(), Size(9 + 9 - 2, 18));
  // With the anchor at zero the label's lower left corner sits at the origin, so the world
  // rectangles below can be read as positions inside the label.
  label->setAnchorPoint(Vec2());
  scene_->addChild(label);
  const auto& calls = drawn();
  ASSERT_EQ(calls.size(), 2u);
  // "1": x offset 1, 1 below the line top; "2" pulled 2 left by kerning
  expectRect(calls[0].source, Rect(8, 0, 8, 16));
  expectRect(calls[0].world, Rect(1, 1, 8, 16));
  expectRect(calls[1].source, Rect(16, 0, 8, 16));
  // The second glyph starts at the first advance less the kerning, 9 - 2 = 7.
  expectRect(calls[1].world, Rect(7, 1, 8, 16));
}

TEST_F(LabelBMFontTest, UnreadableBitmapFontDrawsTheTextWithTheDefaultFont) {
  ConsoleCapture console;
  RefPtr<LabelBMFont> label = LabelBMFont::create("Level 7", "missing.fnt");
  EXPECT_FALSE(label->hasBitmapFont());
  EXPECT_GT(label->getContentSize().width, 0);
  scene_->addChild(label);
  // The fallback draws the whole text as one quad, where a bitmap font uses one per glyph.
  EXPECT_EQ(drawn().size(), 1u);
  label->setString("Level 8");
  EXPECT_EQ(label->getString(), "Level 8");
}
