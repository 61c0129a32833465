#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Where the design area lands on a drawing surface: the whole design area, scaled
// uniformly to the largest size that fits, centred, with borders on the sides (or top and
// bottom) where the surface's aspect ratio differs. Maps design points (origin lower left,
// y up) to surface pixels (origin top left, y down) and back, so drawing and mouse input
// share one rule. A plain value; any thread.
class Viewport {
 public:
  Viewport() = default;
  Viewport(const Size& designSize, int surfaceWidth, int surfaceHeight);

  float getScale() const { return scale_; }
  // The design area on the surface, in pixels (origin top left).
  const Rect& getArea() const { return area_; }
  const Size& getDesignSize() const { return design_; }

  // Design space to surface pixels, as a transform (y flipped).
  AffineTransform designToPixels() const;
  Vec2 toPixels(const Vec2& designPoint) const { return designToPixels().apply(designPoint); }
  // Surface pixel to design point; points on the borders map outside the design area.
  Vec2 toDesign(float pixelX, float pixelY) const;
  bool insideDesign(const Vec2& designPoint) const;

 private:
  Size design_;
  float scale_ = 1.0f;
  Rect area_;
};

}  // namespace engine
