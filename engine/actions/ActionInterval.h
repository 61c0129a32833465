#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. `step` accumulates time (in double, so long
// runs of small ticks do not drift) and calls `update` with the progress; the step
// that reaches the duration calls `update(1)` exactly once and the action is done.
// `getLeftover()` is the part of the last step beyond the duration.
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
  }
  void step(float dt) override {
    elapsed_ += dt > 0.0f ? dt : 0.0f;
    update(isDone() ? 1.0f : static_cast<float>(elapsed_ / duration_));
  }
  bool isDone() const override { return elapsed_ + kTimeEpsilon >= duration_; }

  double getElapsed() const { return elapsed_; }
  double getLeftover() const { return elapsed_ > duration_ ? elapsed_ - duration_ : 0.0; }

 protected:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

  double elapsed_ = 0.0;
};

}  // namespace engine
