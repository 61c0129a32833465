/*
 * Checks how descriptor dictionaries turn into image, label, sound, animation and plain resource
 * objects, and which defaults and conversions apply to missing or odd values. Most tests build a
 * dictionary with dict(), pass a pointer to createWithDescriptor() and read the getters. The later
 * tests go on to getAnimation(), which loads real pictures from the sandbox, either as numbered
 * files or as cells of one sheet, and keeps the result in the process-wide animation cache. That
 * cache is keyed by picture name, so a test that reuses a name must mind what is already stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResourceSandbox.h"
#include "engine/platform/ConsoleCapture.h"
#include "libs/GameUtils/include/AnimateResourceType.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/ImgResourceType.h"
#include "libs/GameUtils/include/LabelResourceType.h"
#include "libs/GameUtils/include/ResourceType.h"
#include "libs/GameUtils/include/SoundEffectResourceType.h"

using namespace GameUtils;

namespace {

class ResourceTypesTest : public ::testing::Test {
 protected:
  ResourceSandbox sandbox;
};

// ---- "[EXT]": the base resources path, first occurrence only -------------------------------

TEST_F(ResourceTypesTest, ExtStandsForTheBaseResourcesPathInEveryResolvingGetter) {
  const std::string base = ResourceSandbox::unpacked();
  ASSERT_FALSE(base.empty());
  // The writable directory (which ends in "/") followed by "games/resources/".
  EXPECT_EQ(base, engine::FileUtils::getInstance()->getWritablePath() + "games/resources/");

  // selectedImg holds the mark twice and keeps the second one; disabledImg has none and stays
  // untouched.
  const engine::Value d = dict({{"img", "[EXT]rm004/images/reel.png"},
                                {"selectedImg", "[EXT]a/[EXT]b.png"},
                                {"disabledImg", "images/plain.png"},
                                {"fontName", "[EXT]fonts/room.ttf"},
                                {"soundEffect", "[EXT]rm004/sounds/win.wav"}});
  // A pointer into d, so d has to outlive the calls that read it. The types below share this one
  // dictionary and pick out their own keys.
  const engine::ValueMap* m = &d.asDictionary();
  auto img = ImgResourceType::createWithDescriptor(m);
  EXPECT_EQ(img->getImg(), base + "rm004/images/reel.png");
  EXPECT_EQ(img->getRawImg(), "[EXT]rm004/images/reel.png");
  EXPECT_EQ(img->getSelectedImg(), base + "a/[EXT]b.png");
  EXPECT_EQ(img->getDisabledImg(), "images/plain.png");
  EXPECT_EQ(LabelResourceType::createWithDescriptor(m)->getFontName(), base + "fonts/room.ttf");
  EXPECT_EQ(SoundEffectResourceType::createWithDescriptor(m)->getSoundEffect(), base + "rm004/sounds/win.wav");
  EXPECT_EQ(AnimateResourceType::createWithDescriptor(m)->getImg(), base + "rm004/images/reel.png");
}

// ---- labels: font table, size, colour, alignment -------------------------------------------

struct LabelCase {
  // Used as the suffix of the test name, so gtest needs it unique and made of letters, digits or
  // underscores.
  const char* name;
  engine::Value descriptor;
  std::string font;
  // Expected y after the font's own shift has been added to posY.
  float y;
  int size;
  int alignment;
};

// Joins the sandbox fixture with the parameter interface, so each case runs in a fresh sandbox.
class LabelDescriptorTest : public ResourceTypesTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelDescriptorTest, FontTableShiftSizeAndAlignment) {
  const LabelCase& c = GetParam();
  auto label = LabelResourceType::createWithDescriptor(&c.descriptor.asDictionary());
  EXPECT_EQ(label->getFontName(), c.font);
  EXPECT_FLOAT_EQ(label->getPosition().y, c.y);
  EXPECT_EQ(label->getFontSize(), c.size);
  EXPECT_EQ(label->getAlignment(), c.alignment);
}

// Some font names map to a file and a vertical shift. Both MyriadPro cases fit 0.18 of the font
// size: 50 gives 9, so 10 becomes 19, and 30 gives 5.4 with no posY. Wagner Modern moves 100 to
// 103 at size 40, while VAGRounded-Bold stays at 7. A name outside the table is taken as the file
// itself. A missing or zero size becomes 10, and an alignment word that is not recognised, such as
// "Centre", means left.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelDescriptorTest,
    ::testing::Values(
        LabelCase{"WagnerModern", dict({{"fontName", "Wagner Modern"}, {"fontSize", 40}, {"posY", 100}}),
                  "fonts/Wagner_Modern.ttf", 103.0f, 40, LabelResourceType::kAlignLeft},
        LabelCase{"MyriadBlackCond", dict({{"fontName", "MyriadPro-BlackCond"}, {"fontSize", 50}, {"posY", 10}}),
                  "fonts/MyriadPro-BlackCond.otf", 19.0f, 50, LabelResourceType::kAlignLeft},
        LabelCase{"MyriadBlack", dict({{"fontName", "MyriadPro-Black"}, {"fontSize", 30}, {"alignment", "center"}}),
                  "fonts/MyriadPro-Black.otf", 5.4f, 30, LabelResourceType::kAlignCenter},
        LabelCase{"VagRounded", dict({{"fontName", "VAGRounded-Bold"}, {"fontSize", 20}, {"posY", 7}}),
                  "fonts/VAGROUND.ttf", 7.0f, 20, LabelResourceType::kAlignLeft},
        LabelCase{"Vintage", dict({{"fontName", "Vintage"}, {"alignment", "right"}}), "fonts/vintage.ttf", 0.0f, 10,
                  LabelResourceType::kAlignRight},
        LabelCase{"OtherNameIsTheFile", dict({{"fontName", "fonts/DejaVuSans.ttf"}, {"alignment", "left"}}),
                  "fonts/DejaVuSans.ttf", 0.0f, 10, LabelResourceType::kAlignLeft},
        LabelCase{"ZeroSizeIsDefault", dict({{"fontSize", 0}, {"alignment", "Centre"}}), "", 0.0f, 10,
                  LabelResourceType::kAlignLeft}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceTypesTest, LabelColourIsBlackUnlessAChannelIsGivenAndWrapsLikeABytes) {
  const engine::Value none = dict({{"format", "%d"}});
  EXPECT_EQ(LabelResourceType::createWithDescriptor(&none.asDictionary())->getColor(), engine::Color3B(0, 0, 0));
  // A missing colorR gives 0. 300 does not fit a byte and wraps: 300 - 256 = 44.
  const engine::Value some = dict({{"colorG", 300}, {"colorB", 255}});
  auto label = LabelResourceType::createWithDescriptor(&some.asDictionary());
  EXPECT_EQ(label->getColor(), engine::Color3B(0, 44, 255));
  const engine::Value box = dict({{"width", 120}, {"height", 30}, {"zOrder", 4}, {"format", "$%.2f"}});
  auto boxed = LabelResourceType::createWithDescriptor(&box.asDictionary());
  EXPECT_EQ(boxed->getSize(), engine::Size(120, 30));
  EXPECT_EQ(boxed->getFormat(), "$%.2f");
  EXPECT_EQ(boxed->getZOrder(), 0);  // theme labels carry no z-order
  EXPECT_EQ(LabelResourceType::createWithDescriptor(&box.asDictionary(), true)->getZOrder(), 4);
}

// ---- images and the plain resource ---------------------------------------------------------

TEST_F(ResourceTypesTest, ImageAndPlainResourceKeysAndDefaults) {
  const engine::Value d = dict({{"img", "a.png"}, {"posX", 12}, {"posY", "34"}, {"imgWidth", 50.5},
                                {"imgHeight", 20}, {"width", 200}, {"height", 100}, {"zOrder", 3},
                                {"rotation", 12.5}, {"isEnable", false}});
  auto img = ImgResourceType::createWithDescriptor(&d.asDictionary());
  EXPECT_EQ(img->getPosition(), engine::Vec2(12, 34));
  // For an image, imgWidth and imgHeight make the size, and width and height make the box. The
  // plain resource below takes width and height as its size.
  EXPECT_EQ(img->getSize(), engine::Size(50.5f, 20));
  EXPECT_EQ(img->getBoxSize(), engine::Size(200, 100));
  EXPECT_EQ(img->getZOrder(), 3);
  EXPECT_FLOAT_EQ(img->getRotation(), 12.5f);
  EXPECT_FALSE(img->getEnabled());
  auto plain = ResourceType::createWithDescriptor(&d.asDictionary());
  EXPECT_EQ(plain->getSize(), engine::Size(200, 100));
  EXPECT_EQ(plain->getZOrder(), 3);

  // A null descriptor is accepted and leaves the defaults, with the image enabled.
  auto defaults = ImgResourceType::createWithDescriptor(nullptr);
  EXPECT_TRUE(defaults->getEnabled());
  EXPECT_EQ(defaults->getImg(), "");
  EXPECT_EQ(defaults->getPosition(), engine::Vec2());
  // A container where a scalar belongs reads as missing.
  const engine::Value odd = dict({{"img", engine::ValueVector{1, 2}}, {"isEnable", engine::ValueMap{}}});
  auto oddImg = ImgResourceType::createWithDescriptor(&odd.asDictionary());
  EXPECT_EQ(oddImg->getImg(), "");
  EXPECT_TRUE(oddImg->getEnabled());
}

TEST_F(ResourceTypesTest, AnimationTimingDefaultsAlsoForZeroAndTheEntryVariant) {
  // Zero counts as not given, so the defaults of 0.1, 1 and one loop apply.
  const engine::Value zeros = dict({{"delayPerUnit", 0}, {"delayPerAction", 0}, {"loops", 0}});
  auto a = AnimateResourceType::createWithDescriptor(&zeros.asDictionary());
  EXPECT_FLOAT_EQ(a->getDelayPerUnit(), 0.1f);
  EXPECT_FLOAT_EQ(a->getDelayPerAction(), 1.0f);
  EXPECT_EQ(a->getLoops(), 1);

  // One descriptor, read in two ways below. isMultiFile is the text "1" and still counts as true.
  const engine::Value d = dict({{"img", "s.png"}, {"isAnimate", true}, {"isMultiFile", "1"}, {"isReverse", true},
                                {"numberOfAnimation", 5}, {"baseNumber", 7}, {"imgWidth", 44.7},
                                {"imgHeight", 30.2}, {"delayPerUnit", 0.05}, {"loops", 3},
                                {"restoreOriginalFrame", true}, {"memoryDependent", true}, {"zOrder", 9}});
  auto named = AnimateResourceType::createWithDescriptor(&d.asDictionary());
  EXPECT_TRUE(named->getIsAnimate());
  EXPECT_TRUE(named->getIsMultiFile());
  EXPECT_TRUE(named->getIsReverse());
  EXPECT_EQ(named->getBaseNumber(), 7);
  EXPECT_FLOAT_EQ(named->getFrameWidth(), 44.7f);
  EXPECT_EQ(named->getZOrder(), 0);
  EXPECT_TRUE(named->getRestoreOriginalFrame());
  EXPECT_TRUE(named->getMemoryDependent());
  // A symbol entry: sizes as integers, no reverse run, no base number.
  auto entry = AnimateResourceType::createWithDescriptor(&d.asDictionary(), AnimateResourceType::Source::Entry);
  EXPECT_FALSE(entry->getIsReverse());
  EXPECT_EQ(entry->getBaseNumber(), 0);
  // 44.7 loses its fraction and is not rounded, which would give 45.
  EXPECT_FLOAT_EQ(entry->getFrameWidth(), 44.0f);
  EXPECT_FLOAT_EQ(entry->getFrameHeight(), 30.0f);
  EXPECT_EQ(entry->getNumberOfAnimation(), 5);
  EXPECT_FLOAT_EQ(entry->getDelayPerUnit(), 0.05f);
  EXPECT_EQ(entry->getLoops(), 3);
}

// ---- getAnimate(): multi-file runs, sprite sheets, the cache ---------------------------------

// The file each frame of the animation shows (its texture's cache key, without the folder).
std::vector<std::string> frameFiles(const engine::Animation& animation) {
  std::vector<std::string> files;
  // Tells frames apart for numbered files alone; the cells of a sheet share one texture and would
  // give the same name.
  for (const auto& f : animation.getFrames())
    files.push_back(std::filesystem::path(f.spriteFrame->getTexture()->getKey()).filename().string());
  return files;
}

TEST_F(ResourceTypesTest, MultiFileAnimationRunsBackWithoutRepeatingTheEnds) {
  // Fourteen files, because a base number of 10 with four frames reaches glow14.
  for (int i = 1; i <= 14; ++i)
    ResourceSandbox::writeSolidPng(sandbox.builtin() + "fx/glow" + std::to_string(i) + ".png", 8, 8);
  struct Case {
    int frames, base;
    bool reverse;
    std::vector<std::string> files;
  };
  // Files count from baseNumber + 1. A reverse run appends the inner frames backwards: four frames
  // give 1 2 3 4 3 2, which loops without showing either end twice in a row. With two frames there
  // is nothing between the ends, so the run stays at two.
  const Case cases[] = {
      {4, 0, true, {"glow1.png", "glow2.png", "glow3.png", "glow4.png", "glow3.png", "glow2.png"}},
      {4, 10, false, {"glow11.png", "glow12.png", "glow13.png", "glow14.png"}},
      {2, 0, true, {"glow1.png", "glow2.png"}},
  };
  for (const Case& c : cases) {
    // The cases share one img text, which is the cache key; without this, a case could be handed
    // the animation of the one before.
    engine::AnimationCache::getInstance()->removeAllAnimations();
    const engine::Value d = dict({{"img", "fx/glow%d.png"}, {"isMultiFile", true}, {"isReverse", c.reverse},
                                  {"numberOfAnimation", c.frames}, {"baseNumber", c.base},
                                  {"delayPerUnit", 0.05}, {"loops", 2}, {"restoreOriginalFrame", true}});
    auto spec = AnimateResourceType::createWithDescriptor(&d.asDictionary());
    engine::RefPtr<engine::Animation> animation = spec->getAnimation();
    ASSERT_TRUE(animation) << c.frames << "/" << c.base;
    EXPECT_EQ(frameFiles(*animation), c.files);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.05f);
    EXPECT_EQ(animation->getLoops(), 2u);
    EXPECT_TRUE(animation->getRestoreOriginalFrame());
    EXPECT_TRUE(spec->getAnimate());
    // Without an index this is the first frame's file, so base 10 gives fx/glow11.png.
    EXPECT_EQ(spec->getFrameImg(), "fx/" + c.files.front());
  }
  // Index 1 with base 2 is file 2 + 1 + 1 = 4, padded by %02d to 04.
  const engine::Value ext = dict({{"img", "[EXT]rm004/glow%02d.png"}, {"isMultiFile", true}, {"baseNumber", 2}});
  EXPECT_EQ(AnimateResourceType::createWithDescriptor(&ext.asDictionary())->getFrameImg(1),
            ResourceSandbox::unpacked() + "rm004/glow04.png");
  // A file number cannot fill %s, so the name comes back empty.
  const engine::Value hostile = dict({{"img", "fx/%s.png"}, {"isMultiFile", true}});
  EXPECT_EQ(AnimateResourceType::createWithDescriptor(&hostile.asDictionary())->getFrameImg(), "");
  // Without isMultiFile the text is a plain file name, and its %d is left alone.
  const engine::Value sheet = dict({{"img", "fx/sheet%d.png"}, {"numberOfAnimation", 4}});
  EXPECT_EQ(AnimateResourceType::createWithDescriptor(&sheet.asDictionary())->getFrameImg(), "fx/sheet%d.png");
}

TEST_F(ResourceTypesTest, SpriteSheetCellsAreTakenRowByRowFromTheTopAndCached) {
  // 256 x 128: four 64 x 64 cells a row, two rows; each cell its own colour.
  ResourceSandbox::writePng(sandbox.builtin() + "fx/sheet.png", 256, 128, [](int x, int y) {
    // The cell number goes into the red byte: x = 70, y = 70 gives 1 + 4 * 1 = 5, so the pixel is
    // 0x050000FF.
    return 0x000000FFu | (static_cast<std::uint32_t>(x / 64 + 4 * (y / 64)) << 24);
  });
  const engine::Value d = dict({{"img", "fx/sheet.png"}, {"isAnimate", true}, {"numberOfAnimation", 6},
                                {"imgWidth", 64}, {"imgHeight", 64}});
  auto spec = AnimateResourceType::createWithDescriptor(&d.asDictionary());
  engine::RefPtr<engine::Animation> animation = spec->getAnimation();
  ASSERT_TRUE(animation);
  ASSERT_EQ(animation->getFrames().size(), 6u);
  // y counts down from the top edge of the picture, so the second row starts at 64. Six of the
  // eight cells are used, and the run ends halfway through that row.
  const engine::Rect expected[] = {{0, 0, 64, 64},   {64, 0, 64, 64}, {128, 0, 64, 64},
                                   {192, 0, 64, 64}, {0, 64, 64, 64}, {64, 64, 64, 64}};
  for (int i = 0; i < 6; ++i) {
    const engine::SpriteFrame& frame = *animation->getFrames()[static_cast<std::size_t>(i)].spriteFrame;
    EXPECT_EQ(frame.getRect(), expected[i]) << i;
    // The pixels behind the rectangle are that cell's.
    const engine::Rect& r = frame.getRect();
    // The shift by 24 brings the cell number back out of the red byte; 5 pixels in is well inside
    // the cell.
    EXPECT_EQ(frame.getTexture()->getImage().pixelAt(static_cast<int>(r.origin.x) + 5,
                                                     static_cast<int>(r.origin.y) + 5) >> 24,
              static_cast<std::uint32_t>(i))
        << i;
  }
  // Stored under the picture name; the next request builds nothing.
  EXPECT_EQ(engine::AnimationCache::getInstance()->getAnimation("fx/sheet.png").get(), animation.get());
  EXPECT_EQ(spec->getAnimation().get(), animation.get());
  // A second object made from the same descriptor gets the same animation, so the sharing goes
  // through the cache and not through spec.
  EXPECT_EQ(AnimateResourceType::createWithDescriptor(&d.asDictionary())->getAnimation().get(), animation.get());
  // Same picture, other timing: a build of its own, not the cached one.
  const engine::Value slow = dict({{"img", "fx/sheet.png"}, {"numberOfAnimation", 6}, {"imgWidth", 64},
                                   {"imgHeight", 64}, {"delayPerUnit", 0.5}});
  engine::RefPtr<engine::Animation> other = AnimateResourceType::createWithDescriptor(&slow.asDictionary())->getAnimation();
  ASSERT_TRUE(other);
  // The first animation is still held above, so a different pointer means a second object and not
  // a reused address.
  EXPECT_NE(other.get(), animation.get());
  EXPECT_FLOAT_EQ(other->getDelayPerUnit(), 0.5f);
}

TEST_F(ResourceTypesTest, NoAnimationForBadInputWithALogLine) {
  ResourceSandbox::writeText(sandbox.builtin() + "fx/broken.png", "not a picture");
  ResourceSandbox::writeSolidPng(sandbox.builtin() + "fx/one.png", 8, 8);
  struct Case {
    const char* what;
    engine::Value descriptor;
    const char* logged;  // part of the expected log line, or null for none
  };
  // A single frame is a still picture: no animation, and no log line is expected. In the "no frame
  // size" case the picture exists, so the missing cell size alone stops the build. A file pattern
  // has to hold one number conversion: %s and %n are refused, and so is a second %d.
  const Case cases[] = {
      {"one frame", dict({{"img", "fx/one.png"}, {"numberOfAnimation", 1}, {"imgWidth", 8}, {"imgHeight", 8}}),
       nullptr},
      {"missing sheet", dict({{"img", "fx/none.png"}, {"numberOfAnimation", 4}, {"imgWidth", 8}, {"imgHeight", 8}}),
       "cannot be loaded"},
      {"corrupt sheet",
       dict({{"img", "fx/broken.png"}, {"numberOfAnimation", 4}, {"imgWidth", 8}, {"imgHeight", 8}}),
       "cannot be loaded"},
      {"no frame size", dict({{"img", "fx/one.png"}, {"numberOfAnimation", 4}}), "not usable"},
      {"hostile pattern", dict({{"img", "fx/%s%s%n.png"}, {"isMultiFile", true}, {"numberOfAnimation", 3}}),
       "bad frame pattern"},
      {"two conversions", dict({{"img", "fx/%d_%d.png"}, {"isMultiFile", true}, {"numberOfAnimation", 3}}),
       "bad frame pattern"},
      {"no frame file", dict({{"img", "fx/gone%d.png"}, {"isMultiFile", true}, {"numberOfAnimation", 3}}),
       "missing"},
  };
  for (const Case& c : cases) {
    // Opened anew for each case, so a line logged for one cannot satisfy the check of the next.
    engine::ConsoleCapture capture;
    auto spec = AnimateResourceType::createWithDescriptor(&c.descriptor.asDictionary());
    EXPECT_FALSE(spec->getAnimate()) << c.what;
    if (c.logged) {
      EXPECT_TRUE(capture.contains(c.logged)) << c.what;
    }
  }
  // A failed build must leave no entry behind, or a later request for the same name could be
  // answered from it.
  EXPECT_EQ(engine::AnimationCache::getInstance()->getAnimationCount(), 0u);
}

}  // namespace
