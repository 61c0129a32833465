#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Node;

// Base of everything a node can run: something that changes its target over time.
//
// The action manager calls `startWithTarget` when the action is run, `step(dt)` every
// tick until `isDone()`, then `stop()`. Composite actions call `update(progress)` on
// their children instead of `step`. An action runs on one target at a time; run a
// `clone()` to animate several. Created by game code, main thread only.
class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  virtual RefPtr<Action> clone() const = 0;

  virtual void startWithTarget(Node* target);
  // Detaches from the target; composites stop their running children.
  virtual void stop();
  virtual void step(float dt) = 0;
  // Progress in [0, 1]; 1 puts the target exactly in the final state.
  virtual void update(float progress) { (void)progress; }
  virtual bool isDone() const = 0;

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  bool isRunning() const { return target_ != nullptr; }

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Action() = default;

  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = kInvalidTag;
};

}  // namespace engine
