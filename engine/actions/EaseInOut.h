/*
 * Wraps an interval action in a symmetric power curve, leaving timing and forwarding to
 * ActionEase.
 */
#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"

namespace engine {

// Slow at both ends: t^rate on the first half, mirrored on the second.
class EaseInOut : public ActionEase {
 public:
  static RefPtr<EaseInOut> create(RefPtr<ActionInterval> inner, float rate) {
    if (!inner) return nullptr;
    return RefPtr<EaseInOut>::adopt(new EaseInOut(std::move(inner), rate));
  }
  RefPtr<Action> clone() const override {
    return create(static_pointer_cast<ActionInterval>(inner_->clone()), rate_);
  }
  float getRate() const { return rate_; }

 protected:
  // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875. Both branches come to 0.5 at the
  // midpoint, so progress does not jump there.
  float ease(float t) const override { return t < 0.5f ? 0.5f * std::pow(t * 2.0f, rate_) : 1.0f - 0.5f * std::pow((1.0f - t) * 2.0f, rate_); }

 private:
  EaseInOut(RefPtr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
  float rate_;
};

}  // namespace engine
