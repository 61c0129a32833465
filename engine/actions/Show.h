/*
 * An instant action without settings of its own, so a clone is just a fresh instance.
 */
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
 public:
  static RefPtr<Show> create() { return RefPtr<Show>::adopt(new Show()); }
  RefPtr<Action> clone() const override { return create(); }
  void update(float) override;

 private:
  Show() = default;
};

}  // namespace engine
