/*
 * Fits a design area onto a pixel surface once, in the constructor, and then converts points both
 * ways from the stored scale and area.
 */
#include "engine/render/Viewport.h"

#include <algorithm>

namespace engine {

Viewport::Viewport(const Size& designSize, int surfaceWidth, int surfaceHeight) : design_(designSize) {
  // Without a usable size the scale stays 1, so toDesign does not divide by zero.
  if (designSize.width <= 0.0f || designSize.height <= 0.0f || surfaceWidth <= 0 || surfaceHeight <= 0) {
    scale_ = 1.0f;
    area_ = Rect(0, 0, designSize.width, designSize.height);
    return;
  }
  const float w = static_cast<float>(surfaceWidth);
  const float h = static_cast<float>(surfaceHeight);
  // A 480 x 320 design on 1920 x 1080 gives min(4, 3.375) = 3.375, shown as 1620 x 1080 with 150
  // pixel borders left and right.
  scale_ = std::min(w / designSize.width, h / designSize.height);
  const float shownW = designSize.width * scale_;
  const float shownH = designSize.height * scale_;
  area_ = Rect((w - shownW) * 0.5f, (h - shownH) * 0.5f, shownW, shownH);
}

AffineTransform Viewport::designToPixels() const {
  return AffineTransform::make(scale_, 0, 0, -scale_, area_.origin.x, area_.origin.y + design_.height * scale_);
}

Vec2 Viewport::toDesign(float pixelX, float pixelY) const {
  return {(pixelX - area_.origin.x) / scale_, design_.height - (pixelY - area_.origin.y) / scale_};
}

bool Viewport::insideDesign(const Vec2& p) const {
  return p.x >= 0.0f && p.y >= 0.0f && p.x <= design_.width && p.y <= design_.height;
}

}  // namespace engine
