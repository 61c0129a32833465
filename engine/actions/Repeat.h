#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row. Each round restarts the inner action, so
// relative actions (move by) continue from where the previous round ended; leftover
// time carries from round to round as in a sequence.
class Repeat : public ActionInterval {
 public:
  static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);

  RefPtr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  unsigned getTimes() const { return times_; }

 private:
  Repeat(RefPtr<FiniteTimeAction> action, unsigned times);

  RefPtr<FiniteTimeAction> inner_;
  unsigned times_;
  unsigned done_ = 0;
  bool innerRunning_ = false;
};

}  // namespace engine
