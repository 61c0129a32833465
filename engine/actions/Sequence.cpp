/*
 * Maps the overall progress to seconds and walks the steps in order, using start offsets summed
 * once at construction. A single update finishes every step whose time has passed, then gives the
 * current one its own fraction. The index and the finished flag together say whether a step is
 * running or the next is due.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
  actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
  double total = 0.0;
  for (const auto& a : actions) total += a->getDuration();
  return RefPtr<Sequence>::adopt(new Sequence(std::move(actions), static_cast<float>(total)));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {
  double at = 0.0;
  for (const auto& a : actions_) {
    starts_.push_back(at);
    at += a->getDuration();
  }
}

RefPtr<Action> Sequence::clone() const {
  std::vector<RefPtr<FiniteTimeAction>> copies;
  for (const auto& a : actions_) copies.push_back(static_pointer_cast<FiniteTimeAction>(a->clone()));
  return create(std::move(copies));
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Index -1 marked as finished makes step 0 the next one due.
  current_ = -1;
  currentFinished_ = true;
}

void Sequence::stop() {
  if (current_ >= 0 && !currentFinished_ && actions_[current_]->isRunning()) actions_[current_]->stop();
  currentFinished_ = true;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  const bool end = t >= 1.0f;
  const double now = end ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
  const int n = static_cast<int>(actions_.size());
  while (target_) {
    if (currentFinished_) {
      const int next = current_ + 1;
      if (next >= n) return;
      // At the end this check is bypassed, so rounding in the summed times cannot leave a last
      // step unstarted.
      if (!end && now + kTimeEpsilon < starts_[next]) return;
      current_ = next;
      currentFinished_ = false;
      actions_[next]->startWithTarget(target_);
    }
    FiniteTimeAction* step = actions_[current_].get();
    const double d = step->getDuration();
    // Steps of 1, 0 and 2 s start at 0, 1 and 1; with t = 0.5, now is 1.5, so the first two finish
    // and the third gets 0.5 / 2 = 0.25.
    const double local = now - starts_[current_];
    if (end || d <= 0.0 || local + kTimeEpsilon >= d) {
      step->update(1.0f);
      if (!target_) return;  // the step stopped this sequence (a call stopping its node)
      step->stop();
      currentFinished_ = true;
      continue;
    }
    step->update(local <= 0.0 ? 0.0f : static_cast<float>(local / d));
    return;
  }
}

}  // namespace engine
