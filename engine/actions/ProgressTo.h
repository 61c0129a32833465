#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ProgressTarget;

// Fills a progress target from its percentage at the start to the given one. On a
// target that is not a ProgressTarget it does nothing for its duration.
class ProgressTo : public ActionInterval {
 public:
  static RefPtr<ProgressTo> create(float duration, float percentage) {
    return RefPtr<ProgressTo>::adopt(new ProgressTo(duration, percentage));
  }
  RefPtr<Action> clone() const override { return create(duration_, to_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  ProgressTo(float duration, float to) : ActionInterval(duration), to_(to) {}
  float to_;
  float from_ = 0.0f;
  ProgressTarget* bar_ = nullptr;
};

}  // namespace engine
