/*
 * Looks up the target's progress interface once at the start, then sets an interpolated percentage
 * on later updates.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/actions/ProgressTarget.h"
#include "engine/scene/Node.h"

namespace engine {

void ProgressFromTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  bar_ = dynamic_cast<ProgressTarget*>(target);
}

void ProgressFromTo::update(float t) {
  if (bar_ && target_) bar_->setPercentage(lerp(from_, to_, t));
}

}  // namespace engine
