/*
 * Builds sprite frames from a picture file or a loaded texture; both file overloads end in
 * createWithTexture, which alone fills in the fields.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(const std::string& fileName) {
  RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(fileName);
  if (!texture) return nullptr;
  // The size is read before the texture is moved away in the next line.
  Rect whole(Vec2(), texture->getContentSize());
  return createWithTexture(std::move(texture), whole);
}

RefPtr<SpriteFrame> SpriteFrame::create(const std::string& fileName, const Rect& rect) {
  // A picture that fails to load arrives as null and is turned away by createWithTexture.
  return createWithTexture(TextureCache::getInstance()->addImage(fileName), rect);
}

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(RefPtr<Texture2D> texture, const Rect& rect, bool rotated,
                                                   const Vec2& offset, const Size& originalSize) {
  if (!texture) return nullptr;
  auto frame = RefPtr<SpriteFrame>::adopt(new SpriteFrame());
  frame->texture_ = std::move(texture);
  frame->rect_ = rect;
  frame->rotated_ = rotated;
  frame->offset_ = offset;
  // One side of zero or less is enough to fall back to the rect's size.
  frame->originalSize_ = (originalSize.width <= 0 || originalSize.height <= 0) ? rect.size : originalSize;
  return frame;
}

}  // namespace engine
