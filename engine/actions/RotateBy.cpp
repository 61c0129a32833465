/*
 * Takes the angle at the start and sets it plus a share of the delta, capping t at 1.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * (t >= 1.0f ? 1.0f : t));
}

}  // namespace engine
