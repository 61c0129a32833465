#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target by an angle in degrees (positive clockwise) from its angle at the start.
class RotateBy : public ActionInterval {
 public:
  static RefPtr<RotateBy> create(float duration, float degrees) {
    return RefPtr<RotateBy>::adopt(new RotateBy(duration, degrees));
  }
  RefPtr<Action> clone() const override { return create(duration_, delta_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
  float delta_;
  float start_ = 0.0f;
};

}  // namespace engine
