#pragma once

#include "engine/actions/ProgressTarget.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

// A progress bar that shows part of a sprite's picture by a percentage (0 … 100).
//
// Bar type: the shown part grows along the axes whose change rate is 1, from the
// midpoint (in content fractions): midpoint (0, y) with rate (1, 0), the default, grows
// from the left edge to the right. An axis with rate 0 is always shown whole. The
// percentage is clamped to 0 … 100; ProgressTo / ProgressFromTo animate it.
// The size is the sprite's; the anchor starts at the centre. Main thread.
class ProgressTimer : public Node, public ProgressTarget {
 public:
  enum class Type { Bar };

  ProgressTimer() = default;
  static RefPtr<ProgressTimer> create(RefPtr<Sprite> sprite);

  bool init(RefPtr<Sprite> sprite);

  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return rate_; }
  void setSprite(RefPtr<Sprite> sprite);
  Sprite* getSprite() const { return sprite_.get(); }

  void setPercentage(float percentage) override;
  float getPercentage() const override { return percentage_; }

  // The shown part of the content box, in this node's space.
  Rect getShownRect() const;

  void draw(Renderer& renderer, const AffineTransform& toWorld) override;

 private:
  RefPtr<Sprite> sprite_;
  Type type_ = Type::Bar;
  Vec2 midpoint_{0.0f, 0.0f};
  Vec2 rate_{1.0f, 0.0f};
  float percentage_ = 0.0f;
};

}  // namespace engine
