#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an inner interval action over the same duration with its progress bent by a
// curve; the curve maps 0 to 0 and 1 to 1, so the end state is unchanged.
class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return inner_.get(); }

 protected:
  explicit ActionEase(RefPtr<ActionInterval> inner);
  virtual float ease(float t) const = 0;

  RefPtr<ActionInterval> inner_;
};

}  // namespace engine
