// The SDL renderer drawing off-screen, checked by pixels at known places on small scenes
// made for each case. The picture is 100 x 100 and so is the design area, unless a case
// says otherwise: design point (x, y) is pixel column x, row 99 - y.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Colours are packed as red, green, blue, alpha from the top byte down, the same layout pixelAt
// returns, so they compare directly.
constexpr std::uint32_t kBlack = 0x000000ff;
constexpr std::uint32_t kRed = 0xff0000ff;
constexpr std::uint32_t kGreen = 0x00ff00ff;
constexpr std::uint32_t kBlue = 0x0000ffff;
constexpr std::uint32_t kWhite = 0xffffffff;

// A picture of one colour, or of four quadrants (top left, top right, bottom left,
// bottom right as seen on screen).
RefPtr<Texture2D> quadrants(int size, std::uint32_t tl, std::uint32_t tr, std::uint32_t bl, std::uint32_t br) {
  // The cast makes the whole product size_t arithmetic, not int.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Row 0 is the top of the picture, so a small y selects the upper pair of colours.
      const std::uint32_t c = y < size / 2 ? (x < size / 2 ? tl : tr) : (x < size / 2 ? bl : br);
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
      // Shifting the bytes out one by one gives R, G, B, A in memory whatever the machine's byte
      // order: kRed becomes ff 00 00 ff.
      p[0] = c >> 24;
      p[1] = (c >> 16) & 0xff;
      p[2] = (c >> 8) & 0xff;
      p[3] = c & 0xff;
    }
  }
  Image image;
  image.initWithRgba(size, size, std::move(px));
  return Texture2D::createWithImage(std::move(image));
}
RefPtr<Texture2D> plain(int size, std::uint32_t c) { return quadrants(size, c, c, c, c); }

RefPtr<Sprite> spriteAt(RefPtr<Texture2D> texture, float x, float y) {
  RefPtr<Sprite> s = Sprite::createWithTexture(std::move(texture));
  s->setPosition(x, y);
  return s;
}

// A shift of 24 picks red, 16 green, 8 blue and 0 alpha.
int channel(std::uint32_t rgba, int shift) { return static_cast<int>((rgba >> shift) & 0xff); }

// Gives each test a renderer and an empty scene. draw() renders one frame and copies it into
// picture_, so at() reports the scene as last drawn; changes made afterwards need another draw().
class OffscreenRendererTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    std::string error;
    renderer_ = OffscreenRenderer::create(100, 100, &error);
    ASSERT_TRUE(renderer_) << error;
    scene_ = Scene::create();
  }
  void TearDown() override {
    // The scene lets go of its nodes while the renderer still exists, and the shared caches are
    // cleared last.
    scene_ = nullptr;
    renderer_.reset();
    RenderTest::TearDown();
  }
  void draw(const Size& design = Size(100, 100)) {
    renderer_->beginFrame(design);
    scene_->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
    picture_ = renderer_->capture();
  }
  // The pixel under design point (x, y) of a 100 x 100 design area.
  std::uint32_t at(float x, float y) const {
    // The casts truncate, so the pixel centre (40.5, 0.5) gives column 40, row 99.
    return picture_.pixelAt(static_cast<int>(x), picture_.height() - 1 - static_cast<int>(y));
  }

  std::unique_ptr<OffscreenRenderer> renderer_;
  RefPtr<Scene> scene_;
  Image picture_;
};

TEST_F(OffscreenRendererTest, SpriteColourTintAndOpacity) {
  scene_->addChild(spriteAt(plain(20, kWhite), 20, 20));
  RefPtr<Sprite> tinted = spriteAt(plain(20, kWhite), 50, 50);
  tinted->setColor(Color3B(255, 0, 0));
  scene_->addChild(tinted);
  RefPtr<Sprite> faded = spriteAt(plain(20, kGreen), 80, 80);
  faded->setOpacity(128);
  scene_->addChild(faded);
  draw();
  EXPECT_EQ(at(20, 20), kWhite);
  // A 20-wide sprite centred on 20 covers 10 to 30, so 11 is just inside and 8 just outside.
  EXPECT_EQ(at(11, 11), kWhite) << "the sprite covers its whole box around the centre anchor";
  EXPECT_EQ(at(8, 20), kBlack);
  EXPECT_EQ(at(50, 50), kRed);
  // 128/255 of full green over black leaves about 128; the tolerance allows for rounding in the
  // blend.
  EXPECT_NEAR(channel(at(80, 80), 16), 128, 2) << "half opacity over black";
  EXPECT_EQ(channel(at(80, 80), 24), 0);
  EXPECT_EQ(at(95, 5), kBlack);
}

TEST_F(OffscreenRendererTest, ClippedRegionStaysEmptyAndNestedClipsIntersect) {
  RefPtr<ClippingNode> clip = ClippingNode::create(Rect(10, 10, 40, 40));
  clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 100, 100));
  // The outer clip spans 10 to 50 and the inner 30 to 90 on both axes, so only 30 to 50 may show
  // green.
  RefPtr<ClippingNode> inner = ClippingNode::create(Rect(30, 30, 60, 60));
  inner->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 100, 100));
  clip->addChild(inner);
  scene_->addChild(clip);
  draw();
  EXPECT_EQ(at(20, 20), kRed);
  EXPECT_EQ(at(40, 40), kGreen) << "inside both clips";
  EXPECT_EQ(at(60, 60), kBlack) << "inside the inner clip only";
  EXPECT_EQ(at(5, 5), kBlack);
  EXPECT_EQ(at(55, 20), kBlack);
}

TEST_F(OffscreenRendererTest, ZOrderDecidesWhatIsOnTop) {
  RefPtr<Sprite> parent = spriteAt(plain(40, kRed), 50, 50);
  RefPtr<Sprite> behind = spriteAt(plain(60, kBlue), 20, 20);  // parent-local: centred on the parent
  RefPtr<Sprite> front = spriteAt(plain(10, kGreen), 20, 20);
  // The front child is added first and the back one second, so the result must follow z and not
  // the order of adding.
  parent->addChild(front, 1);
  parent->addChild(behind, -1);
  scene_->addChild(parent);
  RefPtr<Sprite> late = spriteAt(plain(10, kWhite), 90, 90);
  RefPtr<Sprite> early = spriteAt(plain(10, kBlack), 90, 90);
  scene_->addChild(late, 5);
  scene_->addChild(early, 0);
  draw();
  // The parent covers 30 to 70, the blue child 20 to 80 and the green one 45 to 55, so each probe
  // below has a different topmost sprite.
  EXPECT_EQ(at(50, 50), kGreen) << "positive z draws over the parent";
  EXPECT_EQ(at(35, 35), kRed) << "the parent over its negative-z child";
  EXPECT_EQ(at(25, 25), kBlue) << "the negative-z child outside the parent";
  EXPECT_EQ(at(90, 90), kWhite) << "higher z wins over order of arrival";
}

// One orientation of the four-colour pattern and the colours expected after it. Rotation is in
// degrees, positive clockwise.
struct TurnCase {
  const char* name;
  float rotation;
  float scaleX, scaleY;
  // What shows on screen, top left, top right, bottom left, bottom right.
  std::uint32_t tl, tr, bl, br;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class OffscreenTurnTest : public OffscreenRendererTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(OffscreenTurnTest, TestPatternLandsTurnedOrFlipped) {
  const TurnCase& c = GetParam();
  RefPtr<Sprite> s = spriteAt(quadrants(40, kRed, kGreen, kBlue, kWhite), 50, 50);
  s->setRotation(c.rotation);
  s->setScale(c.scaleX, c.scaleY);
  scene_->addChild(s);
  draw();
  // The sprite covers 30 to 70, so probes 10 away from the centre land in the middle of each
  // quadrant. Design y grows upwards, which puts (40, 60) at the top left.
  EXPECT_EQ(at(40, 60), c.tl);
  EXPECT_EQ(at(60, 60), c.tr);
  EXPECT_EQ(at(40, 40), c.bl);
  EXPECT_EQ(at(60, 40), c.br);
  EXPECT_EQ(at(50, 85), kBlack) << "nothing outside the turned box";
}

// The last case fixes the order, mirror first and then turn. Mirroring gives green, red over
// white, blue; a clockwise quarter turn of that gives white, green over blue, red. Turning first
// would give red, blue over green, white.
INSTANTIATE_TEST_SUITE_P(
    Pattern, OffscreenTurnTest,
    ::testing::Values(TurnCase{"upright", 0, 1, 1, kRed, kGreen, kBlue, kWhite},
                      TurnCase{"quarterClockwise", 90, 1, 1, kBlue, kRed, kWhite, kGreen},
                      TurnCase{"halfTurn", 180, 1, 1, kWhite, kBlue, kGreen, kRed},
                      TurnCase{"flippedX", 0, -1, 1, kGreen, kRed, kWhite, kBlue},
                      TurnCase{"flippedY", 0, 1, -1, kBlue, kWhite, kRed, kGreen},
                      TurnCase{"flippedXTurned", 90, -1, 1, kWhite, kGreen, kBlue, kRed}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(OffscreenRendererTest, SkewedQuadIsDrawnAsTriangles) {
  // A turned child of a node scaled unevenly is no longer a rectangle.
  RefPtr<Node> squash = Node::create();
  squash->setPosition(50, 50);
  // The parent's scale applies after the child's turn. Turned by 45 degrees, the 20-wide square
  // reaches about 14.1 from its centre; doubling x makes that 28.3, so the diamond spans roughly
  // 22 to 78 across but only 36 to 64 in height.
  squash->setScale(2.0f, 1.0f);
  RefPtr<Sprite> s = spriteAt(plain(20, kRed), 0, 0);
  s->setRotation(45);
  squash->addChild(s);
  scene_->addChild(squash);
  draw();
  EXPECT_EQ(at(50, 50), kRed);
  EXPECT_EQ(at(75, 50), kRed) << "stretched along x";
  EXPECT_EQ(at(50, 62), kRed);
  EXPECT_EQ(at(50, 66), kBlack) << "not along y";
  // Measured from the centre, 14/28.3 + 14/14.1 is about 1.5; above 1 means outside the diamond,
  // although the point lies within its bounding box.
  EXPECT_EQ(at(64, 64), kBlack) << "the corners of the diamond stay empty";
}

TEST_F(OffscreenRendererTest, LabelInkStaysInsideItsBox) {
  RefPtr<Label> label = Label::createWithTTF("WWW", LUMORA_SOURCE_DIR "/content/fonts/DejaVuSans.ttf", 20);
  label->setPosition(50, 50);
  label->setColor(Color3B(255, 255, 0));
  scene_->addChild(label);
  draw();
  const Rect box = label->getBoundingBox();
  // Makes sure there is real text to measure, since an empty label would trivially have no ink
  // outside its box.
  ASSERT_GT(box.size.width, 30.0f);
  int inside = 0, outside = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      // The half steps sample pixel centres, so the box test below judges the same spot whose
      // colour was read.
      const std::uint32_t p = at(x + 0.5f, y + 0.5f);
      if (p == kBlack) continue;
      // Smoothed glyph edges mix yellow with black, which changes red and green but must leave
      // blue at zero.
      EXPECT_EQ(channel(p, 8), 0) << "yellow ink has no blue";
      (box.containsPoint(Vec2(x + 0.5f, y + 0.5f)) ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 60);
  EXPECT_EQ(outside, 0);
}

TEST_F(OffscreenRendererTest, BitmapFontGlyphsAreDrawnFromTheirPage) {
  RefPtr<LabelBMFont> digits = LabelBMFont::create("10", "digits.fnt");
  // A width of zero would mean that no glyphs were laid out, leaving nothing to check.
  ASSERT_TRUE(digits->getContentSize().width > 0);
  digits->setPosition(50, 50);
  scene_->addChild(digits);
  draw();
  const Rect box = digits->getBoundingBox();
  int ink = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (at(x + 0.5f, y + 0.5f) != kBlack) {
        ++ink;
        EXPECT_TRUE(box.containsPoint(Vec2(x + 0.5f, y + 0.5f))) << x << "," << y;
      }
  // Without this, a label that draws nothing would pass the box check in the loop.
  EXPECT_GT(ink, 0);
}

TEST_F(OffscreenRendererTest, ProgressBarShowsItsShareFromTheLeft) {
  RefPtr<ProgressTimer> bar = ProgressTimer::create(Sprite::createWithTexture(plain(40, kGreen)));
  bar->setPosition(50, 50);
  bar->setPercentage(25);
  scene_->addChild(bar);
  draw();
  // The full bar spans 30 to 70, so 25 percent is 10 pixels and ends at 40: 39 is filled and 41 is
  // not.
  EXPECT_EQ(at(32, 50), kGreen);
  EXPECT_EQ(at(39, 40), kGreen);
  EXPECT_EQ(at(41, 50), kBlack);
  EXPECT_EQ(at(65, 50), kBlack);
}

TEST_F(OffscreenRendererTest, SceneShiftMovesEverything) {
  RefPtr<Layer> content = Layer::create();
  content->setPosition(30, 10);  // what a scene does to centre content laid out for a smaller area
  content->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 20, 20));
  scene_->addChild(content);
  draw();
  // The 20 x 20 layer now covers 30 to 50 across and 10 to 30 up. (5, 5) lies where it would be
  // without the shift, and (52, 32) just past its far corner.
  EXPECT_EQ(at(35, 15), kBlue);
  EXPECT_EQ(at(5, 5), kBlack);
  EXPECT_EQ(at(52, 32), kBlack);
}

TEST_F(OffscreenRendererTest, DesignAreaIsScaledWholeWithBorders) {
  // A 50 x 25 design area on a 100 x 100 picture: scale 2, bands of 25 pixels above and
  // below stay black even where a node reaches beyond the area.
  scene_->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 50, 25));
  // At scale 2 this node is 120 pixels tall, far more than the 50 rows of the area (25 to 74), so
  // it would run into the upper band if nothing cut it.
  scene_->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 10, 60));
  draw(Size(50, 25));
  EXPECT_EQ(picture_.pixelAt(99, 30), kRed);
  EXPECT_EQ(picture_.pixelAt(50, 24), kBlack) << "border above";
  EXPECT_EQ(picture_.pixelAt(50, 76), kBlack) << "border below";
  EXPECT_EQ(picture_.pixelAt(5, 30), kGreen);
  EXPECT_EQ(picture_.pixelAt(5, 20), kBlack) << "a node beyond the area is cut at the border";
  EXPECT_EQ(picture_.pixelAt(5, 74), kGreen) << "design y 0 is the bottom of the area";

  Viewport v(Size(50, 25), 100, 100);
  EXPECT_FLOAT_EQ(v.getScale(), 2.0f);
  // Undoes scale and border: column 50 / 2 = 25, and row 50 is (50 - 25) / 2 = 12.5 from the top
  // of the area, half of its height.
  const Vec2 p = v.toDesign(50, 50);
  EXPECT_FLOAT_EQ(p.x, 25.0f);
  EXPECT_FLOAT_EQ(p.y, 12.5f);
  // Row 10 lies in the upper band, 15 pixels above the area, and maps to design y 25 + 7.5 = 32.5,
  // beyond the height of 25.
  EXPECT_FALSE(v.insideDesign(v.toDesign(50, 10)));
}

TEST_F(OffscreenRendererTest, TexturesUploadOnceAndGoWithTheirTexture) {
  RefPtr<Sprite> s = spriteAt(plain(10, kRed), 50, 50);
  scene_->addChild(s);
  draw();
  // A second frame with the same texture must reuse the first upload.
  draw();
  SdlRenderer& sdl = renderer_->getSdlRenderer();
  EXPECT_EQ(sdl.getUploadCount(), 1u);
  EXPECT_EQ(sdl.getLiveTextureCount(), 1u);
  s->removeFromParent();
  // The scene has already let go, so this drops the last reference to the sprite and with it the
  // texture.
  s = nullptr;
  EXPECT_EQ(sdl.getLiveTextureCount(), 0u) << "released with the last engine texture";

  // A texture still held after its renderer is gone is released safely.
  RefPtr<Texture2D> kept = plain(10, kGreen);
  scene_->addChild(Sprite::createWithTexture(kept));
  draw();
  scene_->removeAllChildren();
  // The sprite holding the texture was removed above, so kept is the last owner and its release
  // happens after the renderer is destroyed.
  renderer_.reset();
  kept = nullptr;
}

TEST_F(OffscreenRendererTest, ScaledFramesDrawFromStretchedCopies) {
  // Design 50 x 50 on the 100 x 100 picture: the software renderer keeps the pattern
  // stretched to 20 x 20 and copies it; the tint still applies to the copy.
  RefPtr<Sprite> s = spriteAt(quadrants(10, kRed, kGreen, kBlue, kWhite), 25, 25);
  scene_->addChild(s);
  draw(Size(50, 50));
  // The 10-wide sprite is drawn 20 wide around pixel 50, covering 40 to 60; the probes sit near
  // its corners, and 38 and 61 lie just outside.
  EXPECT_EQ(picture_.pixelAt(42, 42), kRed);
  EXPECT_EQ(picture_.pixelAt(57, 42), kGreen);
  EXPECT_EQ(picture_.pixelAt(42, 57), kBlue);
  EXPECT_EQ(picture_.pixelAt(57, 57), kWhite);
  EXPECT_EQ(picture_.pixelAt(38, 50), kBlack);
  EXPECT_EQ(picture_.pixelAt(61, 50), kBlack);
  // The tint multiplies each channel: white keeps its green part, while red has none and turns
  // black.
  s->setColor(Color3B(0, 255, 0));
  draw(Size(50, 50));
  EXPECT_EQ(picture_.pixelAt(57, 57), kGreen);
  EXPECT_EQ(picture_.pixelAt(42, 42), kBlack);
  SdlRenderer& sdl = renderer_->getSdlRenderer();
  // The stretched copy is made from the uploaded texture, so it counts as live but not as another
  // upload.
  EXPECT_EQ(sdl.getUploadCount(), 1u);
  EXPECT_EQ(sdl.getLiveTextureCount(), 2u) << "the picture and its stretched copy";

  // A frame of a sheet is cut from the stretched sheet: the green quadrant alone.
  s->setColor(Color3B::white());
  // Texture rectangles are measured from the top left, so this is the upper right quarter. Its 5
  // units are drawn 10 pixels wide, from 45 to 55.
  s->setTextureRect(Rect(5, 0, 5, 5));
  for (int frame = 0; frame < 3; ++frame) draw(Size(50, 50));
  EXPECT_EQ(picture_.pixelAt(50, 50), kGreen);
  EXPECT_EQ(picture_.pixelAt(46, 46), kGreen);
  EXPECT_EQ(picture_.pixelAt(53, 53), kGreen);
  EXPECT_EQ(picture_.pixelAt(43, 50), kBlack);
  EXPECT_EQ(picture_.pixelAt(56, 50), kBlack);
  scene_->removeAllChildren();
  s = nullptr;
  // The stretched copy must disappear together with the texture it was made from.
  EXPECT_EQ(sdl.getLiveTextureCount(), 0u);
}

TEST_F(OffscreenRendererTest, PngFileHoldsThePicture) {
  scene_->addChild(spriteAt(quadrants(40, kRed, kGreen, kBlue, kWhite), 50, 50));
  draw();
  // The test does not create the subfolder, so writePng has to make missing parent folders.
  const std::string path = ::testing::TempDir() + "/lumora-offscreen/shot.png";
  std::string error;
  ASSERT_TRUE(renderer_->writePng(path, &error)) << error;
  Image back;
  ASSERT_TRUE(back.initWithFile(path)) << back.lastError();
  EXPECT_EQ(back.width(), 100);
  // Rows of the decoded file count from the top, so (40, 40) is the upper left quadrant.
  EXPECT_EQ(back.pixelAt(40, 40), kRed);
  EXPECT_EQ(back.pixelAt(60, 60), kWhite);
  // Folders cannot be created under /proc even by root, so this write fails whoever runs the test.
  EXPECT_FALSE(renderer_->writePng("/proc/lumora/shot.png", &error));
  EXPECT_NE(error.find("/proc/lumora/shot.png"), std::string::npos);
  std::filesystem::remove_all(::testing::TempDir() + "/lumora-offscreen");
}

}  // namespace
