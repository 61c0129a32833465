#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/render/Animation.h"

using namespace engine;

using SpriteFrameTest = RenderTest;

TEST_F(SpriteFrameTest, SheetGivesNamedFramesWithRectOffsetRotationAndSourceSize) {
  ConsoleCapture console;
  auto* frames = SpriteFrameCache::getInstance();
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

TEST_F(SpriteFrameTest, SheetWithoutReadablePictureAddsNothing) {
  ConsoleCapture console;
  auto* frames = SpriteFrameCache::getInstance();
  EXPECT_FALSE(frames->addSpriteFramesWithFile("missing_picture.plist"));
  EXPECT_FALSE(frames->addSpriteFramesWithFile("no_such_sheet.plist"));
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
  EXPECT_FALSE(anim->addSpriteFrameWithFile("truncated.png"));
  anim->setDelayPerUnit(0.1f);
  anim->setLoops(2);
  ASSERT_EQ(anim->getFrames().size(), 3u);
  EXPECT_EQ(anim->getFrames()[1].spriteFrame->getRect(), Rect(16, 0, 16, 16));
  EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);

  AnimationCache::getInstance()->addAnimation(anim, "reel.png");
  EXPECT_EQ(AnimationCache::getInstance()->getAnimation("reel.png"), anim);
  EXPECT_FALSE(AnimationCache::getInstance()->getAnimation("other.png"));
}
