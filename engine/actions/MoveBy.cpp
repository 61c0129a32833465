/*
 * Sets each position from the saved start plus a share of the distance, so rounding does not build
 * up over ticks.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (target_) target_->setPosition(start_ + delta_ * (t >= 1.0f ? 1.0f : t));
}

}  // namespace engine
