#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by a distance from wherever it is when the action starts.
class MoveBy : public ActionInterval {
 public:
  static RefPtr<MoveBy> create(float duration, const Vec2& delta) {
    return RefPtr<MoveBy>::adopt(new MoveBy(duration, delta));
  }
  RefPtr<Action> clone() const override { return create(duration_, delta_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
  Vec2 delta_;
  Vec2 start_;
};

}  // namespace engine
