/*
 * Declares an instant action with no settings of its own, so a clone is simply a new instance.
 */
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target invisible.
class Hide : public ActionInstant {
 public:
  static RefPtr<Hide> create() { return RefPtr<Hide>::adopt(new Hide()); }
  RefPtr<Action> clone() const override { return create(); }
  void update(float) override;

 private:
  Hide() = default;
};

}  // namespace engine
