#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target to an angle in degrees (positive clockwise). It turns straight from
// its angle at the start, without wrapping to the shorter way round, and ends exactly
// on the given angle.
class RotateTo : public ActionInterval {
 public:
  static RefPtr<RotateTo> create(float duration, float degrees) {
    return RefPtr<RotateTo>::adopt(new RotateTo(duration, degrees));
  }
  RefPtr<Action> clone() const override { return create(duration_, end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
  float end_;
  float start_ = 0.0f;
};

}  // namespace engine
