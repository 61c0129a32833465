#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target to a position; it ends exactly there.
class MoveTo : public ActionInterval {
 public:
  static RefPtr<MoveTo> create(float duration, const Vec2& position) {
    return RefPtr<MoveTo>::adopt(new MoveTo(duration, position));
  }
  RefPtr<Action> clone() const override { return create(duration_, end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  MoveTo(float duration, const Vec2& position) : ActionInterval(duration), end_(position) {}
  Vec2 end_;
  Vec2 start_;
};

}  // namespace engine
