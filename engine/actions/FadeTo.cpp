/*
 * Blends opacity in float from the value read at start, then rounds to the nearest step, as a bare
 * cast would cut the fraction off.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  const float value = lerp(static_cast<float>(start_), static_cast<float>(end_), t);
  target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

}  // namespace engine
