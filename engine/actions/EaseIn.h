/*
 * Wraps an interval action and raises its progress to a power, leaving timing and forwarding to
 * ActionEase.
 */
#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly and speeds up: progress t^rate.
class EaseIn : public ActionEase {
 public:
  static RefPtr<EaseIn> create(RefPtr<ActionInterval> inner, float rate) {
    if (!inner) return nullptr;
    return RefPtr<EaseIn>::adopt(new EaseIn(std::move(inner), rate));
  }
  RefPtr<Action> clone() const override {
    // The inner action is cloned too, since one instance can run on only one target at a time.
    return create(static_pointer_cast<ActionInterval>(inner_->clone()), rate_);
  }
  float getRate() const { return rate_; }

 protected:
  // With rate 2, t = 0.5 gives 0.25; rate 1 changes nothing.
  float ease(float t) const override { return std::pow(t, rate_); }

 private:
  EaseIn(RefPtr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
  float rate_;
};

}  // namespace engine
