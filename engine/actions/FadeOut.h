#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to fully transparent.
class FadeOut : public FadeTo {
 public:
  static RefPtr<FadeOut> create(float duration) { return RefPtr<FadeOut>::adopt(new FadeOut(duration)); }
  RefPtr<Action> clone() const override { return create(duration_); }

 private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
