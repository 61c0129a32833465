/*
 * Passes start and stop on to the inner action but keeps time itself, driving the inner one
 * through update alone, not step.
 */
#include "engine/actions/ActionEase.h"

#include <utility>

namespace engine {

ActionEase::ActionEase(RefPtr<ActionInterval> inner)
    : ActionInterval(inner ? inner->getDuration() : 0.0f), inner_(std::move(inner)) {}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
  if (inner_ && inner_->isRunning()) inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  // Skips the curve at the end, so rounding in it cannot miss the final state.
  if (inner_ && target_) inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

}  // namespace engine
