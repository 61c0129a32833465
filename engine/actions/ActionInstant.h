#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that does its whole work at once, in `update(1)`, on its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
  }
  void step(float) override {
    done_ = true;
    update(1.0f);
  }
  bool isDone() const override { return done_; }

 protected:
  ActionInstant() : FiniteTimeAction(0.0f) {}

 private:
  bool done_ = false;
};

}  // namespace engine
