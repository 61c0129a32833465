/*
 * Checks what sprites, colour layers, clipping nodes and progress bars hand to the renderer. The
 * tests build a small tree under scene_, call drawn() to run one frame and compare the recorded
 * calls: texture, source rect in the picture, world rect, colour and clip. Calls come in the order
 * the children were added, which lets the tests pick them by index. The animation test instead
 * steps through frames and reads the sprite's texture rect.
 */
#include <gtest/gtest.h>

#include "NodesTestSupport.h"
#include "engine/actions/Animate.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/render/Animation.h"

using namespace engine;

using SpriteTest = NodesTest;

TEST_F(SpriteTest, FileSpriteIsCentredOnItsPositionAndTinted) {
  RefPtr<Sprite> sprite = Sprite::create("sheet_64x32.png");
  ASSERT_TRUE(sprite->hasTexture());
  EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
  sprite->setPosition(100, 50);
  sprite->setColor(Color3B(255, 0, 0));
  sprite->setOpacity(128);
  scene_->addChild(sprite);

  const auto& calls = drawn();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].texture, sprite->getTexture());
  expectRect(calls[0].source, Rect(0, 0, 64, 32));
  // The default anchor is the middle of the picture: 100 - 32 = 68 and 50 - 16 = 34.
  expectRect(calls[0].world, Rect(68, 34, 64, 32));
  EXPECT_EQ(calls[0].color, Color4B(255, 0, 0, 128));
}

TEST_F(SpriteTest, UnreadablePictureGivesASpriteWithoutTextureThatDrawsNothing) {
  ConsoleCapture console;
  for (const char* name : {"truncated.png", "not_a_picture.png", "nowhere.png"}) {
    SCOPED_TRACE(name);
    RefPtr<Sprite> sprite = Sprite::create(name);
    // A failed load still yields a sprite and not null; it just has no texture and no size.
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->hasTexture());
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    // The sprites stay in the scene so that the single drawn() at the end covers them together.
    scene_->addChild(sprite);
  }
  RefPtr<Sprite> unknownFrame = Sprite::createWithSpriteFrameName("no-frame.png");
  EXPECT_FALSE(unknownFrame->hasTexture());
  scene_->addChild(unknownFrame);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(SpriteTest, TextureRectAndTrimmedOrRotatedFramesFromASheet) {
  RefPtr<Sprite> cell = Sprite::create("sheet_64x32.png", Rect(16, 0, 16, 16));
  EXPECT_EQ(cell->getContentSize(), Size(16, 16));
  // With the anchor at zero the position is the lower left corner, so the world rects below need
  // no half sizes taken off.
  cell->setAnchorPoint(Vec2());
  scene_->addChild(cell);

  // The sheet has to be loaded before a sprite can be made from one of its frame names.
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
  // cell5: 16 x 16 shown, stored rotated, untrimmed 20 x 18, offset (2, -1)
  RefPtr<Sprite> turned = Sprite::createWithSpriteFrameName("cell5.png");
  // The size is the untrimmed one, so layout does not depend on how much was trimmed away, while
  // the drawn rect further down is just the 16 x 16 part.
  EXPECT_EQ(turned->getContentSize(), Size(20, 18));
  EXPECT_EQ(Sprite::create("cell5.png")->getSpriteFrame(), turned->getSpriteFrame()) << "frame names work as files";
  turned->setAnchorPoint(Vec2());
  turned->setPosition(200, 100);
  scene_->addChild(turned);

  const auto& calls = drawn();
  ASSERT_EQ(calls.size(), 2u);
  expectRect(calls[0].source, Rect(16, 0, 16, 16));
  expectRect(calls[0].world, Rect(0, 0, 16, 16));
  // trimmed box centred in the 20 x 18 box, moved by the offset: origin (2 + 2, 1 - 1)
  expectRect(calls[1].world, Rect(204, 100, 16, 16));
  // The stored cell is square, so turning it does not swap a width and a height here.
  expectRect(calls[1].source, Rect(16, 16, 16, 16));
}

TEST_F(SpriteTest, AnimateShowsEachFrameOfTheAnimation) {
  RefPtr<Texture2D> sheet = TextureCache::getInstance()->addImage("sheet_64x32.png");
  RefPtr<Animation> anim = Animation::create();
  for (int i = 0; i < 3; ++i) anim->addSpriteFrameWithTexture(sheet, Rect(16.0f * i, 0, 16, 16));
  anim->setDelayPerUnit(0.1f);
  // Starts at x = 48, which is no frame of the animation, so a first frame that was not shown
  // would leave 48 in the list.
  RefPtr<Sprite> sprite = Sprite::createWithTexture(sheet, Rect(48, 16, 16, 16));
  scene_->addChild(sprite);
  sprite->runAction(Animate::create(anim));
  std::vector<float> xs;
  // The first tick is spent on starting, so the four ticks stand at 0, 0.1, 0.2 and 0.3 seconds of
  // the animation and give x = 0, 16, 32 and 32.
  for (int i = 0; i < 4; ++i) {
    frame(0.1f);
    xs.push_back(sprite->getTextureRect().origin.x);
  }
  // the action starts on the first tick; the last frame stays
  EXPECT_EQ(xs, (std::vector<float>{0, 16, 32, 32}));
}

TEST_F(SpriteTest, ColourLayerFillsItsSizeWithItsColour) {
  RefPtr<LayerColor> dim = LayerColor::create(Color4B(0, 0, 0, 200));
  EXPECT_EQ(dim->getContentSize(), Director::getInstance().getWinSize());
  RefPtr<LayerColor> panel = LayerColor::create(Color4B(10, 20, 30, 255), 50, 40);
  panel->setPosition(5, 6);
  RefPtr<LayerColor> clear = LayerColor::create(Color4B(1, 2, 3, 0), 10, 10);
  scene_->addChild(dim);
  scene_->addChild(panel);
  scene_->addChild(clear);
  const auto& calls = drawn();
  ASSERT_EQ(calls.size(), 2u) << "a fully transparent layer draws nothing";
  EXPECT_EQ(calls[0].color, Color4B(0, 0, 0, 200));
  expectRect(calls[1].world, Rect(5, 6, 50, 40));
  EXPECT_EQ(calls[1].color, Color4B(10, 20, 30, 255));
}

TEST_F(SpriteTest, ClippingNodeScissorsItsChildrenInWorldSpaceAndNestsByIntersection) {
  RefPtr<ClippingNode> reels = ClippingNode::create(Rect(10, 40, 225, 95));
  reels->setPosition(100, 0);
  RefPtr<ClippingNode> inner = ClippingNode::create(Rect(0, 0, 50, 50));
  RefPtr<Sprite> symbol = Sprite::create("rgba_4x2.png");
  inner->addChild(symbol);
  reels->addChild(inner);
  scene_->addChild(reels);
  RefPtr<Sprite> outside = Sprite::create("rgba_4x2.png");
  scene_->addChild(outside);

  const auto& calls = drawn();
  ASSERT_EQ(calls.size(), 2u);
  // The symbol sits around (100, 0), outside the clip, and is recorded all the same: the clip is
  // noted with the call and does not filter it.
  EXPECT_TRUE(calls[0].clipped);
  // The outer clip moves with its node to x 110 to 335 and y 40 to 135. The inner one covers x 100
  // to 150 and y 0 to 50. They share x 110 to 150 and y 40 to 50, which is 40 x 10.
  expectRect(calls[0].clip, Rect(110, 40, 40, 10));
  EXPECT_FALSE(calls[1].clipped);
  // Every scissor opened must be closed again, or nodes drawn later, such as `outside`, would be
  // clipped too.
  EXPECT_EQ(renderer_->openScissors(), 0u);
  EXPECT_EQ(renderer_->scissorCount(), 2u);
}

TEST_F(SpriteTest, ProgressBarGrowsFromTheLeftByPercentage) {
  RefPtr<ProgressTimer> bar = ProgressTimer::create(Sprite::create("sheet_64x32.png"));
  bar->setAnchorPoint(Vec2());
  scene_->addChild(bar);
  EXPECT_EQ(bar->getPercentage(), 0.0f);
  EXPECT_TRUE(drawn().empty()) << "an empty bar draws nothing";

  bar->setPercentage(25);
  const auto& calls = drawn();
  ASSERT_EQ(calls.size(), 1u);
  // A quarter of 64 is 16. The source rect is cut by the same share, so the picture is uncovered
  // and not squeezed.
  expectRect(calls[0].world, Rect(0, 0, 16, 32));
  expectRect(calls[0].source, Rect(0, 0, 16, 32));

  // Values out of range are clamped to 0 to 100, not rejected.
  for (auto [asked, kept] : {std::pair{150.0f, 100.0f}, {-5.0f, 0.0f}}) {
    bar->setPercentage(asked);
    EXPECT_EQ(bar->getPercentage(), kept);
  }
  // a vertical bar grows from the bottom: source rows come from the bottom of the picture
  bar->setMidpoint(Vec2(0, 0));
  bar->setBarChangeRate(Vec2(0, 1));
  bar->setPercentage(50);
  const auto& vertical = drawn();
  expectRect(vertical[0].world, Rect(0, 0, 64, 16));
  // Source rows count from the top of the picture, world y from the bottom. Half of 32 is 16, so
  // the lower half starts at source row 16 and at world y 0.
  expectRect(vertical[0].source, Rect(0, 16, 64, 16));
}
