#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A region of a texture that a sprite shows: one picture of a sprite sheet, a cell of an
// animation strip, or a whole file.
//
// `rect` is in texture pixels, origin at the top left, and carries the size the picture
// has on screen. A rotated frame was stored turned a quarter clockwise in the sheet, so
// its texels occupy rect.size.height × rect.size.width from rect.origin. Sheets may trim
// transparent borders: `originalSize` is the untrimmed size and `offset` the shift of the
// trimmed centre from the untrimmed one (x right, y up).
//
// Value-like and immutable once made; main thread.
class SpriteFrame : public Ref {
 public:
  // The whole picture, or a region of it; null when the picture cannot be loaded.
  static RefPtr<SpriteFrame> create(const std::string& fileName);
  static RefPtr<SpriteFrame> create(const std::string& fileName, const Rect& rect);
  // Null when the texture is null. An empty originalSize means the rect's size.
  static RefPtr<SpriteFrame> createWithTexture(RefPtr<Texture2D> texture, const Rect& rect, bool rotated = false,
                                               const Vec2& offset = {}, const Size& originalSize = {});

  Texture2D* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }
  // The region the texels occupy in the texture (width and height swapped when rotated).
  Rect getTextureRegion() const {
    return rotated_ ? Rect(rect_.origin, Size(rect_.size.height, rect_.size.width)) : rect_;
  }

 private:
  SpriteFrame() = default;

  RefPtr<Texture2D> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
