#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to fully opaque.
class FadeIn : public FadeTo {
 public:
  static RefPtr<FadeIn> create(float duration) { return RefPtr<FadeIn>::adopt(new FadeIn(duration)); }
  RefPtr<Action> clone() const override { return create(duration_); }

 private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace engine
