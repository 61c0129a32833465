/*
 * Reads the bar's percentage at the start, so the fill continues from there; a target without a
 * bar gets no calls.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/actions/ProgressTarget.h"
#include "engine/scene/Node.h"

namespace engine {

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  bar_ = dynamic_cast<ProgressTarget*>(target);
  from_ = bar_ ? bar_->getPercentage() : 0.0f;
}

void ProgressTo::update(float t) {
  if (bar_ && target_) bar_->setPercentage(lerp(from_, to_, t));
}

}  // namespace engine
