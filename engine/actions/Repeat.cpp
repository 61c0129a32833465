/*
 * Turns the overall progress into elapsed seconds and plays the inner action round by round
 * against them. The count of finished rounds gives the current round's start, and one update may
 * finish several rounds.
 */
#include "engine/actions/Repeat.h"

namespace engine {

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
  if (!action) return nullptr;
  return RefPtr<Repeat>::adopt(new Repeat(std::move(action), times));
}

// The base is initialised first, so the duration is read before action is moved from.
Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(action->getDuration()) * times)),
      inner_(std::move(action)),
      times_(times) {}

RefPtr<Action> Repeat::clone() const {
  return create(static_pointer_cast<FiniteTimeAction>(inner_->clone()), times_);
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  done_ = 0;
  innerRunning_ = false;
}

void Repeat::stop() {
  if (innerRunning_ && inner_->isRunning()) inner_->stop();
  innerRunning_ = false;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  const bool end = t >= 1.0f;
  const double now = end ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
  const double d = inner_->getDuration();
  while (target_ && done_ < times_) {
    if (!innerRunning_) {
      inner_->startWithTarget(target_);
      innerRunning_ = true;
    }
    // With a 2 s action repeated 3 times, t = 0.75 gives now = 4.5; after two rounds local is 0.5
    // and the inner action gets 0.25.
    const double local = now - d * done_;
    if (end || d <= 0.0 || local + kTimeEpsilon >= d) {
      inner_->update(1.0f);
      // The inner update may have stopped this repeat, so its state is left alone.
      if (!target_) return;
      inner_->stop();
      innerRunning_ = false;
      ++done_;
      continue;
    }
    inner_->update(local <= 0.0 ? 0.0f : static_cast<float>(local / d));
    return;
  }
}

}  // namespace engine
