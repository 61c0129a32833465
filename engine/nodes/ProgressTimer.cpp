/*
 * Draws a cut-out of a sprite's frame, sized by a percentage. The setters bring percentage,
 * midpoint and rates into range, getShownRect() turns them into a box in node space, and draw()
 * maps that box onto the frame's texels as one quad. The sprite is not added as a child; it
 * supplies the size, frame, colour and opacity.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>

#include "engine/scene/Renderer.h"

namespace engine {

namespace {

// Shown interval [lo, hi] (fractions) of one axis: full when the axis does not change,
// else a share `f` of it laid out around the midpoint.
void axis(float midpoint, float rate, float alpha, float& lo, float& hi) {
  float f = rate > 0.0f ? alpha : 1.0f;
  // Each side is scaled by its distance from the midpoint, so the interval is f wide: midpoint
  // 0.25 with f 0.5 gives 0.125 to 0.625.
  lo = midpoint - midpoint * f;
  hi = midpoint + (1.0f - midpoint) * f;
}

}  // namespace

RefPtr<ProgressTimer> ProgressTimer::create(RefPtr<Sprite> sprite) {
  return makeInitialised<ProgressTimer>(std::move(sprite));
}

bool ProgressTimer::init(RefPtr<Sprite> sprite) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setSprite(std::move(sprite));
  return true;
}

void ProgressTimer::setSprite(RefPtr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  // The size is read here only, so a later change of the sprite's size needs another setSprite().
  setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  rate_ = Vec2(rate.x > 0.0f ? 1.0f : 0.0f, rate.y > 0.0f ? 1.0f : 0.0f);
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

Rect ProgressTimer::getShownRect() const {
  float alpha = percentage_ / 100.0f;
  float x0, x1, y0, y1;
  axis(midpoint_.x, rate_.x, alpha, x0, x1);
  axis(midpoint_.y, rate_.y, alpha, y0, y1);
  const Size& s = getContentSize();
  return Rect(x0 * s.width, y0 * s.height, (x1 - x0) * s.width, (y1 - y0) * s.height);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toWorld) {
  if (!sprite_ || !sprite_->hasTexture() || percentage_ <= 0.0f) return;
  const SpriteFrame* frame = sprite_->getSpriteFrame();
  Rect shown = getShownRect();
  // This also keeps the divisions below from meeting a zero box size.
  if (shown.size.width <= 0.0f || shown.size.height <= 0.0f) return;
  // Map the shown box onto the frame's texels (texture rows run downwards).
  const Rect& src = frame->getRect();
  const Size& box = getContentSize();
  float sx = src.size.width / box.width;
  float sy = src.size.height / box.height;
  // In a box 40 high, a shown part from 0 to 10 starts 40 - 10 = 30 points below the frame's top
  // edge.
  Rect source(src.origin.x + shown.origin.x * sx, src.origin.y + (box.height - shown.getMaxY()) * sy,
              shown.size.width * sx, shown.size.height * sy);
  // Colours multiply: 200 with 128 gives 200 * 128 / 255 = 100, and 255 leaves the other value
  // unchanged.
  Color3B c = sprite_->getColor();
  Color3B own = getDisplayedColor();
  Color4B tint(Color3B(static_cast<std::uint8_t>(c.r * own.r / 255), static_cast<std::uint8_t>(c.g * own.g / 255),
                       static_cast<std::uint8_t>(c.b * own.b / 255)),
               static_cast<std::uint8_t>(sprite_->getOpacity() * getDisplayedOpacity() / 255));
  renderer.drawTexturedQuad(frame->getTexture(), source, shown, toWorld, tint);
}

}  // namespace engine
