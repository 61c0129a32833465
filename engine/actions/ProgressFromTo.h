#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ProgressTarget;

// Fills a progress target from one percentage to another. On a target that is not a
// ProgressTarget it does nothing for its duration.
class ProgressFromTo : public ActionInterval {
 public:
  static RefPtr<ProgressFromTo> create(float duration, float fromPercentage, float toPercentage) {
    return RefPtr<ProgressFromTo>::adopt(new ProgressFromTo(duration, fromPercentage, toPercentage));
  }
  RefPtr<Action> clone() const override { return create(duration_, from_, to_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), from_(from), to_(to) {}
  float from_, to_;
  ProgressTarget* bar_ = nullptr;
};

}  // namespace engine
