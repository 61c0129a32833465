/*
 * Wraps an interval action and takes a root of its progress, leaving timing and forwarding to
 * ActionEase.
 */
#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts fast and slows down: progress t^(1/rate).
class EaseOut : public ActionEase {
 public:
  static RefPtr<EaseOut> create(RefPtr<ActionInterval> inner, float rate) {
    if (!inner) return nullptr;
    return RefPtr<EaseOut>::adopt(new EaseOut(std::move(inner), rate));
  }
  RefPtr<Action> clone() const override {
    return create(static_pointer_cast<ActionInterval>(inner_->clone()), rate_);
  }
  float getRate() const { return rate_; }

 protected:
  // With rate 2, t = 0.25 already gives 0.5. The same rate in EaseIn is the inverse curve.
  float ease(float t) const override { return std::pow(t, 1.0f / rate_); }

 private:
  EaseOut(RefPtr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
  float rate_;
};

}  // namespace engine
