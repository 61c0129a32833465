#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Multiplies the target's scale by the given factors, from its scale at the start.
class ScaleBy : public ActionInterval {
 public:
  static RefPtr<ScaleBy> create(float duration, float factor) { return create(duration, factor, factor); }
  static RefPtr<ScaleBy> create(float duration, float fx, float fy) {
    return RefPtr<ScaleBy>::adopt(new ScaleBy(duration, fx, fy));
  }
  RefPtr<Action> clone() const override { return create(duration_, factorX_, factorY_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  ScaleBy(float duration, float fx, float fy) : ActionInterval(duration), factorX_(fx), factorY_(fy) {}
  float factorX_, factorY_;
  float startX_ = 1.0f, startY_ = 1.0f;
};

}  // namespace engine
