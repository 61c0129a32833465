/*
 * Holds the end scales, and the start scales that are read anew whenever the action starts.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to the given factors; it ends exactly there.
class ScaleTo : public ActionInterval {
 public:
  static RefPtr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
  static RefPtr<ScaleTo> create(float duration, float sx, float sy) {
    return RefPtr<ScaleTo>::adopt(new ScaleTo(duration, sx, sy));
  }
  // The copy takes only the duration and end scales; its start scales come from the target it is
  // started on.
  RefPtr<Action> clone() const override { return create(duration_, endX_, endY_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
  float endX_, endY_;
  float startX_ = 1.0f, startY_ = 1.0f;
};

}  // namespace engine
