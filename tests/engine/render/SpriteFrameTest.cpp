/*
 * Exercises the sprite frame cache, single frames and animations with small picture and sheet
 * files. Frames enter the cache from a sheet file or from a dictionary built in the test, and are
 * then looked up by name and checked for rectangle, offset, rotation and source size. The caches
 * are shared objects reached through getInstance, so frames stay in them until they are removed.
 * Input that cannot be used has to show as a false or empty result and leave nothing behind.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/render/Animation.h"

using namespace engine;

using SpriteFrameTest = RenderTest;

TEST_F(SpriteFrameTest, SheetGivesNamedFramesWithRectOffsetRotationAndSourceSize) {
  ConsoleCapture console;
  auto* frames = SpriteFrameCache::getInstance();
  // An ASSERT ends the test at once, so the lookups below never run on a sheet that failed to
  // load.
  ASSERT_TRUE(frames->addSpriteFramesWithFile("sheet.plist"));
  EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("sheet.plist"));

  RefPtr<SpriteFrame> plain = frames->getSpriteFrameByName("cell0.png");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->getRect(), Rect(0, 0, 16, 16));
  EXPECT_FALSE(plain->isRotated());
  EXPECT_EQ(plain->getOriginalSize(), Size(16, 16));
  EXPECT_EQ(plain->getTexture()->getPixelsWide(), 64);

  RefPtr<SpriteFrame> turned = frames->getSpriteFrameByName("cell5.png");
  ASSERT_TRUE(turned);
  EXPECT_TRUE(turned->isRotated());
  EXPECT_EQ(turned->getOffset(), Vec2(2, -1));
  EXPECT_EQ(turned->getOriginalSize(), Size(20, 18));
  EXPECT_EQ(turned->getTexture(), plain->getTexture()) << "one texture per sheet";

  EXPECT_FALSE(frames->getSpriteFrameByName("broken.png")) << "a frame without a rectangle is skipped";
  EXPECT_TRUE(console.contains("broken.png"));

  frames->removeSpriteFramesFromFile("sheet.plist");
  EXPECT_FALSE(frames->getSpriteFrameByName("cell0.png"));
}

// A sheet from a package may hold any text: a number that is not finite never places or
// sizes a frame (the rectangle is refused, the offset and size fall back).
TEST_F(SpriteFrameTest, NonFiniteNumbersInASheetPlaceNoFrame) {
  ConsoleCapture console;
  auto* frames = SpriteFrameCache::getInstance();
  RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage("sheet_64x32.png");
  ASSERT_TRUE(texture);
  auto frame = [](const char* rect, const char* offset, const char* size) {
    ValueMap info;
    info["frame"] = Value(std::string(rect));
    info["offset"] = Value(std::string(offset));
    info["sourceSize"] = Value(std::string(size));
    return Value(info);
  };
  ValueMap list;
  list["nan.png"] = frame("{{nan,0},{4,4}}", "{0,0}", "{4,4}");
  list["inf.png"] = frame("{{0,0},{inf,4}}", "{0,0}", "{4,4}");
  // 1e39 is finite as text and as a double, but it is above the largest float (about 3.4e38) and
  // so turns infinite when narrowed.
  list["overflow.png"] = frame("{{0,0},{4,1e39}}", "{0,0}", "{4,4}");
  // Here the rectangle is good and the other four numbers are not, so the frame is kept: the
  // offset falls back to (0,0) and the source size to the rectangle's own 3 by 4.
  list["offset.png"] = frame("{{1,2},{3,4}}", "{inf,nan}", "{1e39,-inf}");
  ValueMap sheet;
  sheet["frames"] = Value(list);

  // The result counts the frames taken, not the entries offered: four go in, three are refused for
  // their rectangles, and 1 comes back.
  EXPECT_EQ(frames->addSpriteFramesWithDictionary(Value(sheet), texture), 1);
  EXPECT_FALSE(frames->getSpriteFrameByName("nan.png"));
  EXPECT_FALSE(frames->getSpriteFrameByName("inf.png"));
  EXPECT_FALSE(frames->getSpriteFrameByName("overflow.png"));
  RefPtr<SpriteFrame> kept = frames->getSpriteFrameByName("offset.png");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->getRect(), Rect(1, 2, 3, 4));
  EXPECT_EQ(kept->getOffset(), Vec2());
  EXPECT_EQ(kept->getOriginalSize(), Size(3, 4));
  // Empties the shared cache, since a test that expects a frame count of 0 would fail on
  // leftovers.
  frames->removeSpriteFrames();
}

TEST_F(SpriteFrameTest, SheetWithoutReadablePictureAddsNothing) {
  ConsoleCapture console;
  auto* frames = SpriteFrameCache::getInstance();
  EXPECT_FALSE(frames->addSpriteFramesWithFile("missing_picture.plist"));
  EXPECT_FALSE(frames->addSpriteFramesWithFile("no_such_sheet.plist"));
  // The same sheet loads in the first test, so what makes this call fail is the truncated picture
  // passed as the second argument.
  EXPECT_FALSE(frames->addSpriteFramesWithFile("sheet.plist", "truncated.png"));
  EXPECT_EQ(frames->getSpriteFrameCount(), 0u);
  EXPECT_FALSE(frames->getSpriteFrameByName("ghost.png"));
}

TEST_F(SpriteFrameTest, FramesFromFilesAndUnreadableFiles) {
  RefPtr<SpriteFrame> whole = SpriteFrame::create("sheet_64x32.png");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->getRect(), Rect(0, 0, 64, 32));
  EXPECT_FALSE(SpriteFrame::create("truncated.png"));
  EXPECT_FALSE(SpriteFrame::createWithTexture(nullptr, Rect(0, 0, 1, 1)));
}

TEST_F(SpriteFrameTest, AnimationAddsOnlyLoadableFramesAndLivesInTheCache) {
  RefPtr<Animation> anim = Animation::create();
  RefPtr<Texture2D> sheet = TextureCache::getInstance()->addImage("sheet_64x32.png");
  EXPECT_TRUE(anim->addSpriteFrameWithTexture(sheet, Rect(0, 0, 16, 16)));
  EXPECT_TRUE(anim->addSpriteFrameWithTexture(sheet, Rect(16, 0, 16, 16)));
  EXPECT_TRUE(anim->addSpriteFrameWithFile("rgba_4x2.png"));
  // A picture that fails to load appends no empty frame, which is why the list below holds three
  // frames after four attempts.
  EXPECT_FALSE(anim->addSpriteFrameWithFile("truncated.png"));
  anim->setDelayPerUnit(0.1f);
  anim->setLoops(2);
  ASSERT_EQ(anim->getFrames().size(), 3u);
  EXPECT_EQ(anim->getFrames()[1].spriteFrame->getRect(), Rect(16, 0, 16, 16));
  // Three frames of 0.1 s each give 0.3 s; the two loops set above are not multiplied in.
  EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);

  AnimationCache::getInstance()->addAnimation(anim, "reel.png");
  EXPECT_EQ(AnimationCache::getInstance()->getAnimation("reel.png"), anim);
  EXPECT_FALSE(AnimationCache::getInstance()->getAnimation("other.png"));
}
