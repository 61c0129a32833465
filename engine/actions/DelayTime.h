#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Does nothing for its duration: the pause between steps of a sequence.
class DelayTime : public ActionInterval {
 public:
  static RefPtr<DelayTime> create(float duration) { return RefPtr<DelayTime>::adopt(new DelayTime(duration)); }
  RefPtr<Action> clone() const override { return create(duration_); }

 private:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
