#include "Classes/logic/lobby/CoinCountUp.h"

bool CoinCountUp::start(double from, double to) {
  current_ = from;
  to_ = to;
  remaining_ = to - from;
  step_ = remaining_ / kSteps;
  running_ = step_ != 0.0;
  return running_;
}

double CoinCountUp::step() {
  if (!running_) return to_;
  current_ += step_;
  remaining_ -= step_;
  // Rounding may leave a sliver of the difference: the step that reaches or passes zero, or
  // comes within a millionth of a step of it, ends the count on the exact value.
  const double slack = (step_ > 0 ? step_ : -step_) * 1e-6;
  if ((step_ > 0 && remaining_ <= slack) || (step_ < 0 && remaining_ >= -slack)) {
    running_ = false;
    current_ = to_;
  }
  return current_;
}
