#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

class Node;

// Calls a function with the action's target once, when its turn comes.
class CallFuncN : public ActionInstant {
 public:
  static RefPtr<CallFuncN> create(std::function<void(Node*)> fn) {
    return RefPtr<CallFuncN>::adopt(new CallFuncN(std::move(fn)));
  }
  RefPtr<Action> clone() const override { return create(fn_); }
  void update(float) override {
    if (!target_) return;
    if (auto fn = fn_) fn(target_);
  }

 private:
  explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
  std::function<void(Node*)> fn_;
};

}  // namespace engine
