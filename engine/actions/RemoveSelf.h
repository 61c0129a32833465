#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent, with clean-up (which stops this action too).
class RemoveSelf : public ActionInstant {
 public:
  static RefPtr<RemoveSelf> create() { return RefPtr<RemoveSelf>::adopt(new RemoveSelf()); }
  RefPtr<Action> clone() const override { return create(); }
  void update(float) override;

 private:
  RemoveSelf() = default;
};

}  // namespace engine
