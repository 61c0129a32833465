#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an interval action again and again until stopped; never done. Time left over
// at the end of a round starts the next one. A zero-length action runs once per tick.
class RepeatForever : public Action {
 public:
  static RefPtr<RepeatForever> create(RefPtr<ActionInterval> action) {
    if (!action) return nullptr;
    return RefPtr<RepeatForever>::adopt(new RepeatForever(std::move(action)));
  }

  RefPtr<Action> clone() const override { return create(static_pointer_cast<ActionInterval>(inner_->clone())); }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  ActionInterval* getInnerAction() const { return inner_.get(); }

 private:
  explicit RepeatForever(RefPtr<ActionInterval> action) : inner_(std::move(action)) {}
  RefPtr<ActionInterval> inner_;
};

}  // namespace engine
