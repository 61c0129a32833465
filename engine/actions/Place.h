#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Geometry.h"

namespace engine {

// Puts the target at a position at once.
class Place : public ActionInstant {
 public:
  static RefPtr<Place> create(const Vec2& position) { return RefPtr<Place>::adopt(new Place(position)); }
  RefPtr<Action> clone() const override { return create(position_); }
  void update(float) override;

 private:
  explicit Place(const Vec2& position) : position_(position) {}
  Vec2 position_;
};

}  // namespace engine
