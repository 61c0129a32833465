#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Changes the target's opacity (0 to 255) to a value; FadeIn and FadeOut are the
// common ends.
class FadeTo : public ActionInterval {
 public:
  static RefPtr<FadeTo> create(float duration, std::uint8_t opacity) {
    return RefPtr<FadeTo>::adopt(new FadeTo(duration, opacity));
  }
  RefPtr<Action> clone() const override { return create(duration_, end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

 private:
  std::uint8_t end_;
  std::uint8_t start_ = 255;
};

}  // namespace engine
