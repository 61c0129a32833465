/*
 * Checks that picture files and in-memory data decode to the expected size and pixels, that bad
 * input fails with a reason, and that the texture cache shares and releases what it loaded. Bare
 * file names are found through the search path RenderTest sets, and the caches are destroyed after
 * each test, so the texture counts start from zero. Pixels are compared as packed values with red
 * in the top byte and alpha in the lowest.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "RenderTestSupport.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/render/Image.h"

using namespace engine;

using ImageTest = RenderTest;

TEST_F(ImageTest, DecodesPngPixelsExactlyWithRowsFromTheTop) {
  Image image;
  ASSERT_TRUE(image.initWithFile(data("rgba_4x2.png"))) << image.lastError();
  EXPECT_EQ(image.width(), 4);
  EXPECT_EQ(image.height(), 2);
  EXPECT_EQ(image.pixelAt(0, 0), 0xFF0000FFu);
  EXPECT_EQ(image.pixelAt(1, 0), 0x00FF00FFu);
  EXPECT_EQ(image.pixelAt(2, 0), 0x0000FFFFu);
  EXPECT_EQ(image.pixelAt(3, 0), 0xFFFFFFFFu);
  // The mask leaves alpha alone; the colour stored under a transparent pixel is not checked.
  EXPECT_EQ(image.pixelAt(0, 1) & 0xFFu, 0u) << "bottom row is transparent";
}

TEST_F(ImageTest, DecodesJpegFromMemory) {
  std::ifstream in(data("orange_16x8.jpg"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Image image;
  ASSERT_TRUE(image.initWithData(bytes.data(), bytes.size())) << image.lastError();
  EXPECT_EQ(image.width(), 16);
  EXPECT_EQ(image.height(), 8);
  std::uint32_t px = image.pixelAt(8, 4);
  // JPEG is lossy, so colours get a tolerance of 6, while alpha must be exactly 255 because the
  // format carries none.
  EXPECT_NEAR(int(px >> 24), 255, 6);
  EXPECT_NEAR(int((px >> 16) & 0xFF), 128, 6);
  EXPECT_NEAR(int((px >> 8) & 0xFF), 0, 6);
  EXPECT_EQ(px & 0xFF, 0xFFu);
}

TEST_F(ImageTest, UnreadablePicturesFailWithAReasonAndNoPixels) {
  for (const char* name : {"truncated.png", "not_a_picture.png", "no_such_file.png", "truncated.ttf"}) {
    SCOPED_TRACE(name);
    Image image;
    EXPECT_FALSE(image.initWithFile(data(name)));
    EXPECT_TRUE(image.empty());
    EXPECT_FALSE(image.lastError().empty());
  }
  Image image;
  EXPECT_FALSE(image.initWithData(nullptr, 0));
  // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes, so 15 is one short.
  EXPECT_FALSE(image.initWithRgba(2, 2, std::vector<std::uint8_t>(15)));
}

TEST_F(ImageTest, TextureCacheSharesTexturesAndNeverCachesFailures) {
  ConsoleCapture console;
  auto* cache = TextureCache::getInstance();
  RefPtr<Texture2D> a = cache->addImage("rgba_4x2.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->getPixelsWide(), 4);
  EXPECT_EQ(a->getContentSize(), Size(4, 2));
  EXPECT_EQ(cache->addImage("rgba_4x2.png"), a);
  EXPECT_EQ(cache->addImage(data("rgba_4x2.png")), a) << "the full path names the same file";
  EXPECT_EQ(cache->getTextureForKey("rgba_4x2.png"), a);

  EXPECT_FALSE(cache->addImage("truncated.png"));
  EXPECT_FALSE(cache->addImage("absent.png"));
  // The repeated lookups and both failures leave a single entry.
  EXPECT_EQ(cache->getTextureCount(), 1u);
  EXPECT_TRUE(console.contains("truncated.png"));
  EXPECT_TRUE(console.contains("absent.png"));
}

TEST_F(ImageTest, TexturesFromHttpAnswersAreKeyedByTheCaller) {
  std::ifstream in(data("rgba_4x2.png"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto* cache = TextureCache::getInstance();
  RefPtr<Texture2D> t = cache->addImageFromData("http://127.0.0.1/icon", bytes.data(), bytes.size());
  ASSERT_TRUE(t);
  EXPECT_EQ(cache->getTextureForKey("http://127.0.0.1/icon"), t);
  // Half of the bytes make a cut-off picture, so decoding fails and the key must stay unused.
  EXPECT_FALSE(cache->addImageFromData("http://127.0.0.1/bad", bytes.data(), bytes.size() / 2));
  EXPECT_FALSE(cache->getTextureForKey("http://127.0.0.1/bad"));
}

TEST_F(ImageTest, RemoveUnusedKeepsTexturesSomebodyHolds) {
  auto* cache = TextureCache::getInstance();
  RefPtr<Texture2D> held = cache->addImage("rgba_4x2.png");
  // The result is not kept, so only the cache holds this texture and the cleanup may drop it.
  cache->addImage("sheet_64x32.png");
  cache->removeUnusedTextures();
  EXPECT_EQ(cache->getTextureCount(), 1u);
  EXPECT_EQ(cache->getTextureForKey("rgba_4x2.png"), held);
  cache->removeTexture(held.get());
  EXPECT_EQ(cache->getTextureCount(), 0u);
  EXPECT_EQ(held->getPixelsWide(), 4) << "a removed texture stays valid for its holders";
}
