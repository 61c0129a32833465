/*
 * Takes the angle at the start, then interpolates from it to the end angle while a target remains.
 */
#include "engine/actions/RotateTo.h"

#include "engine/scene/Node.h"

namespace engine {

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(lerp(start_, end_, t));
}

}  // namespace engine
