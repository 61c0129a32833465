/*
 * Checks how text is measured and laid out, from outline fonts through line breaking to bitmap
 * font descriptors. The outline font tests work on a real font file and compare within ranges. The
 * layout tests replace the font with a measuring function of fixed width, so that line breaks,
 * positions and sizes can be worked out by hand. The bitmap font tests read one good descriptor
 * and then feed the parser broken ones, which have to give an empty result.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/render/TextLayout.h"

using namespace engine;

using FontTest = RenderTest;

TEST_F(FontTest, MetricsComeFromTheRealFont) {
  RefPtr<Font> font = Font::create(LUMORA_SOURCE_DIR "/content/fonts/DejaVuSans.ttf", 20);
  ASSERT_TRUE(font);
  EXPECT_FALSE(font->isFallback());
  EXPECT_GT(font->getLineHeight(), 20.0f);
  EXPECT_LT(font->getLineHeight(), 30.0f);
  EXPECT_GT(font->getAscent(), font->getDescent());
  float one = font->measure("W");
  EXPECT_GT(one, 10.0f);
  // Four equal letters should measure four times one letter; the slack of 2 leaves room for
  // rounding.
  EXPECT_NEAR(font->measure("WWWW"), 4 * one, 2.0f);
  EXPECT_LT(font->measure("iiii"), font->measure("WWWW"));
  EXPECT_EQ(font->measure(""), 0.0f);

  Image text = font->render("Hello");
  EXPECT_NEAR(text.width(), font->measure("Hello"), 2.0f);
  EXPECT_GT(text.height(), 0);
  // RefPtr equality is about the object, so the second create has to return the very font still
  // held here.
  EXPECT_EQ(Font::create(LUMORA_SOURCE_DIR "/content/fonts/DejaVuSans.ttf", 20), font) << "shared per file and size";
}

TEST_F(FontTest, MissingOrTruncatedFontsFallBackToTheDefault) {
  ConsoleCapture console;
  for (const char* name : {"fonts/Wagner_Modern.ttf", "truncated.ttf", "not_a_picture.png", ""}) {
    SCOPED_TRACE(name);
    RefPtr<Font> font = Font::create(name, 16);
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->isFallback());
    // The path names the font that was really opened, not the one asked for, so a caller can tell
    // what it got.
    EXPECT_NE(font->getPath().find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_GT(font->measure("abc"), 0.0f);
  }
  EXPECT_TRUE(console.contains("truncated.ttf"));
}

// 10 points per byte makes every expected position obvious.
float fixed(std::string_view s) { return 10.0f * static_cast<float>(s.size()); }

// One layout run: the first three fields go in, the last three are expected back. A box side of 0
// sets no limit, and the result takes that side from the text. The measuring function counts
// bytes, so the texts should stay ASCII; a multi-byte UTF-8 character would count more than once.
struct LayoutCase {
  const char* text;
  Size box;
  TextAlignment alignment;
  std::vector<std::string> lines;
  // Left edge of each line, in step with lines.
  std::vector<float> xs;
  Size size;
};

class TextLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutTest, BreaksAndPlacesLines) {
  const LayoutCase& c = GetParam();
  // With a line height of 12, an open box height becomes 12 times the number of lines.
  TextLayout layout = TextLayout::make(c.text, fixed, 12.0f, c.box, c.alignment);
  std::vector<std::string> lines;
  std::vector<float> xs;
  for (const auto& l : layout.lines()) {
    lines.push_back(l.text);
    xs.push_back(l.x);
  }
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(xs, c.xs);
  EXPECT_EQ(layout.size(), c.size);
}

// Centred "ab" is 20 wide beside a 40 wide line, so it starts at (40 - 20) / 2 = 10; right-aligned
// in 100 it starts at 80. In a width of 75, "one two" (70) fits but the whole text (130) does not,
// and the space at the break is dropped. "abcdefgh" has no space to break at, so it is cut after
// each 30 points, or three letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutTest,
    ::testing::Values(
        LayoutCase{"abc", {}, TextAlignment::Left, {"abc"}, {0}, {30, 12}},
        LayoutCase{"ab\nabcd", {}, TextAlignment::Center, {"ab", "abcd"}, {10, 0}, {40, 24}},
        LayoutCase{"ab", {100, 50}, TextAlignment::Right, {"ab"}, {80}, {100, 50}},
        LayoutCase{"ab", {100, 0}, TextAlignment::Center, {"ab"}, {40}, {100, 12}},
        LayoutCase{"one two three", {75, 0}, TextAlignment::Left, {"one two", "three"}, {0, 0}, {75, 24}},
        LayoutCase{"abcdefgh", {30, 0}, TextAlignment::Left, {"abc", "def", "gh"}, {0, 0, 0}, {30, 36}},
        LayoutCase{"", {}, TextAlignment::Left, {}, {}, {0, 0}}));

using BMFontTest = RenderTest;

TEST_F(BMFontTest, ReadsGlyphsPagesAndKerning) {
  RefPtr<BMFontConfiguration> font = BMFontConfiguration::create("digits.fnt");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->getLineHeight(), 18.0f);
  EXPECT_EQ(font->getBase(), 14.0f);
  ASSERT_EQ(font->getPages().size(), 1u);
  EXPECT_EQ(font->getPages()[0], data("digits.png"));
  const auto* one = font->getGlyph(U'1');
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->rect, Rect(8, 0, 8, 16));
  EXPECT_EQ(one->xOffset, 1.0f);
  EXPECT_EQ(font->getKerning(U'1', U'2'), -2.0f);
  // Four digits advance 9 each, and the pair 1-2 is pulled together by its kerning of -2, giving
  // 34.
  EXPECT_FLOAT_EQ(font->measure("0123"), 9 * 4 - 2);
  EXPECT_FLOAT_EQ(font->measure("0x 0"), 9 + 5 + 9) << "unknown glyphs advance nothing";
}

TEST_F(BMFontTest, MalformedDescriptorsAreRefused) {
  const char* common = "common lineHeight=18 base=14 pages=1\n";
  // In turn: no common line at all; a promised page that is never named; a page numbered 1 where a
  // single page has to be 0; a glyph that points at page 3 of one; and a line height of zero.
  for (std::string text : {std::string("info face=x\n"), std::string(common),
                           std::string(common) + "page id=1 file=\"a.png\"\n",
                           std::string(common) + "page id=0 file=\"a.png\"\nchar id=48 page=3\n",
                           std::string("common lineHeight=0\npage id=0 file=\"a.png\"\n")}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(BMFontConfiguration::parse(text, "/tmp/"));
  }
  ConsoleCapture console;
  EXPECT_FALSE(BMFontConfiguration::create("no_such.fnt"));
  // This picture loads elsewhere as an image, so the refusal is about its content not being a
  // descriptor.
  EXPECT_FALSE(BMFontConfiguration::create("rgba_4x2.png"));
}
