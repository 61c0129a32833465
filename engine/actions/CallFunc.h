#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once, when its turn comes (the "call" step of a sequence).
class CallFunc : public ActionInstant {
 public:
  static RefPtr<CallFunc> create(std::function<void()> fn) {
    return RefPtr<CallFunc>::adopt(new CallFunc(std::move(fn)));
  }
  RefPtr<Action> clone() const override { return create(fn_); }
  void update(float) override {
    // Copy: the call may stop this action and drop the last reference to the function.
    if (auto fn = fn_) fn();
  }

 private:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  std::function<void()> fn_;
};

}  // namespace engine
