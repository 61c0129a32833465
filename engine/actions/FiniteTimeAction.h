#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known duration in seconds; what sequences, spawns and repeats
// compose. Instant actions have duration 0.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }

 protected:
  // Time sums this close to a boundary count as reaching it, so float ticks that add
  // up to a hair under a duration still finish on the expected tick.
  static constexpr double kTimeEpsilon = 1e-5;

  // Exactly `to` at progress 1, whatever the rounding of `from + (to - from)`.
  template <typename T>
  static T lerp(const T& from, const T& to, float t) {
    return t >= 1.0f ? to : from + (to - from) * t;
  }

  explicit FiniteTimeAction(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}

  float duration_ = 0.0f;
};

}  // namespace engine
