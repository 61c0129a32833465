#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/render/Animation.h"

namespace engine {

// Plays a frame animation on its target: each frame is handed to
// `Node::setDisplayFrame` (sprites show it) when its time comes, every frame lasting
// its delay units times the animation's seconds per unit, for the animation's loops.
// The last frame stays at the end unless the animation restores the original frame,
// which is then put back when the action stops (at the end or when stopped early).
// A frame is handed over only when it changes.
class Animate : public ActionInterval {
 public:
  static RefPtr<Animate> create(RefPtr<Animation> animation);

  RefPtr<Action> clone() const override { return create(animation_); }
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animation* getAnimation() const { return animation_.get(); }

 private:
  Animate(RefPtr<Animation> animation, float duration);

  RefPtr<Animation> animation_;
  std::vector<double> ends_;  // cumulative end of each frame within one loop, in units
  double unitsPerLoop_ = 0.0;
  unsigned loops_ = 1;
  long long shown_ = -1;  // loop * frames + frame last handed over
  RefPtr<Ref> original_;
};

}  // namespace engine
