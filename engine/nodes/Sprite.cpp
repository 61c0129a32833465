/*
 * Keeps the picture as one sprite frame. Whole textures and rectangles are first wrapped in a
 * frame, so the setters and the create functions that take a picture all end in
 * setSpriteFrame(RefPtr), the one place that writes frame_ and the content size with it. draw()
 * reads that frame back and issues one quad, or nothing when no frame is set.
 */
#include "engine/nodes/Sprite.h"

#include "engine/platform/Console.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace engine {

RefPtr<Sprite> Sprite::create() { return makeInitialised<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& fileName) {
  RefPtr<Sprite> sprite = create();
  // theme data names pictures and sheet frames alike; a loaded frame wins
  if (RefPtr<SpriteFrame> frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(fileName)) {
    sprite->setSpriteFrame(std::move(frame));
  } else {
    sprite->setTexture(TextureCache::getInstance()->addImage(fileName));
  }
  return sprite;
}

RefPtr<Sprite> Sprite::create(const std::string& fileName, const Rect& rect) {
  RefPtr<Sprite> sprite = create();
  sprite->setTexture(TextureCache::getInstance()->addImage(fileName));
  if (sprite->hasTexture()) sprite->setTextureRect(rect);
  return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture2D> texture) {
  RefPtr<Sprite> sprite = create();
  sprite->setTexture(std::move(texture));
  return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture2D> texture, const Rect& rect) {
  RefPtr<Sprite> sprite = create();
  sprite->setSpriteFrame(SpriteFrame::createWithTexture(std::move(texture), rect));
  return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame) {
  RefPtr<Sprite> sprite = create();
  sprite->setSpriteFrame(std::move(frame));
  return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
  RefPtr<Sprite> sprite = create();
  sprite->setSpriteFrame(frameName);
  return sprite;
}

bool Sprite::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void Sprite::setTexture(RefPtr<Texture2D> texture) {
  if (!texture) {
    setSpriteFrame(RefPtr<SpriteFrame>());
    return;
  }
  // Read the size before the next line moves the pointer away.
  Rect whole(Vec2(), texture->getContentSize());
  setSpriteFrame(SpriteFrame::createWithTexture(std::move(texture), whole));
}

void Sprite::setTextureRect(const Rect& rect) {
  if (!frame_) return;
  // Builds a new frame instead of changing the present one, which the cache or other sprites may
  // also hold.
  setSpriteFrame(SpriteFrame::createWithTexture(RefPtr<Texture2D>(frame_->getTexture()), rect));
}

void Sprite::setSpriteFrame(RefPtr<SpriteFrame> frame) {
  frame_ = std::move(frame);
  // The untrimmed size keeps layout steady when an animation switches between frames trimmed by
  // different amounts.
  setContentSize(frame_ ? frame_->getOriginalSize() : Size());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  RefPtr<SpriteFrame> frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  // An unknown name is logged and then clears the picture, since the null frame is still passed
  // on.
  if (!frame) Console::log("Sprite: no sprite frame named %s", frameName.c_str());
  setSpriteFrame(std::move(frame));
}

// Null or an object of another type is ignored and the present picture stays, unlike an unknown
// name above.
void Sprite::setDisplayFrame(Ref* frame) {
  auto* spriteFrame = dynamic_cast<SpriteFrame*>(frame);
  if (spriteFrame != nullptr) setSpriteFrame(RefPtr<SpriteFrame>(spriteFrame));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
  if (!frame_) return;
  const Rect& rect = frame_->getRect();
  // For example, a 60×40 rectangle in a 100×80 original with offset (5, -3) starts at (20 + 5, 20
  // - 3) = (25, 17).
  const Size& original = frame_->getOriginalSize();
  // trimmed frames sit at their offset inside the untrimmed box
  Vec2 origin((original.width - rect.size.width) * 0.5f + frame_->getOffset().x,
              (original.height - rect.size.height) * 0.5f + frame_->getOffset().y);
  Color3B c = getDisplayedColor();
  Color4B tint(c, getDisplayedOpacity());
  if (!frame_->isRotated()) {
    renderer.drawTexturedQuad(frame_->getTexture(), rect, Rect(origin, rect.size), toWorld, tint);
    return;
  }
  // Stored a quarter turn clockwise: draw the stored region (height × width) turned back.
  // Quad point (p, q) maps to local (origin.x + width - q, origin.y + p).
  const float w = rect.size.width;
  // With width 60, height 40 and origin (25, 17), the stored quad is 40×60: its corner (0, 0)
  // lands on (85, 17) and (40, 60) on (25, 57), which spans the same box as an unrotated frame.
  AffineTransform unturn = AffineTransform::make(0, 1, -1, 0, origin.x + w, origin.y);
  renderer.drawTexturedQuad(frame_->getTexture(), frame_->getTextureRegion(), Rect(0, 0, rect.size.height, w),
                            toWorld * unturn, tint);
}

}  // namespace engine
