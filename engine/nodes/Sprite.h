#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that shows a picture: a whole texture, a rectangle of one, or a sprite frame
// (possibly trimmed or stored rotated in its sheet). Its content size is the picture's
// (for trimmed frames the untrimmed size); the anchor starts at the centre. The picture
// is tinted by the node's colour and opacity.
//
// A picture that cannot be read gives a sprite without a texture, which draws nothing
// and has no size, so screens still build; `hasTexture()` tells. Main thread.
class Sprite : public Node {
 public:
  Sprite() = default;
  static RefPtr<Sprite> create();
  // A frame of that name in the sprite-frame cache, else the picture file.
  static RefPtr<Sprite> create(const std::string& fileName);
  // A rectangle (texture pixels) of the picture file.
  static RefPtr<Sprite> create(const std::string& fileName, const Rect& rect);
  static RefPtr<Sprite> createWithTexture(RefPtr<Texture2D> texture);
  static RefPtr<Sprite> createWithTexture(RefPtr<Texture2D> texture, const Rect& rect);
  static RefPtr<Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame);
  // A frame of the sprite-frame cache.
  static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);

  bool init() override;

  // Shows the whole texture (null clears the picture).
  void setTexture(RefPtr<Texture2D> texture);
  Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
  bool hasTexture() const { return getTexture() != nullptr; }
  // Shows a rectangle (texture pixels, origin top left) of the current texture.
  void setTextureRect(const Rect& rect);
  Rect getTextureRect() const { return frame_ ? frame_->getRect() : Rect(); }

  void setSpriteFrame(RefPtr<SpriteFrame> frame);
  void setSpriteFrame(const std::string& frameName);
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }

  // Frame animation (Animate) hands sprite frames here.
  void setDisplayFrame(Ref* frame) override;
  RefPtr<Ref> getDisplayFrame() const override { return RefPtr<Ref>(frame_.get()); }

  void draw(Renderer& renderer, const AffineTransform& toWorld) override;

 private:
  RefPtr<SpriteFrame> frame_;
};

}  // namespace engine
