/*
 * Starts all its actions on one target and feeds each the fraction of its own duration that has
 * elapsed. A flag per action records which have ended, so shorter ones are stopped once and then
 * passed over while the longest runs on.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
  actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
  float longest = 0.0f;
  for (const auto& a : actions) longest = std::max(longest, a->getDuration());
  return RefPtr<Spawn>::adopt(new Spawn(std::move(actions), longest));
}

// The flags are sized from the member, not the moved-from parameter, so actions_ must stay
// declared before finished_.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)), finished_(actions_.size(), false) {}

RefPtr<Action> Spawn::clone() const {
  std::vector<RefPtr<FiniteTimeAction>> copies;
  for (const auto& a : actions_) copies.push_back(static_pointer_cast<FiniteTimeAction>(a->clone()));
  return create(std::move(copies));
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    finished_[i] = false;
    actions_[i]->startWithTarget(target);
  }
}

void Spawn::stop() {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (!finished_[i] && actions_[i]->isRunning()) actions_[i]->stop();
    finished_[i] = true;
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const bool end = t >= 1.0f;
  const double now = end ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
  for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    const double d = actions_[i]->getDuration();
    // With actions of 1 and 4 s, t = 0.5 gives now = 2: the first ends with 1.0 and the second
    // gets 0.5. At the end all that remain are finished, whatever rounding says.
    if (end || d <= 0.0 || now + kTimeEpsilon >= d) {
      actions_[i]->update(1.0f);
      if (!target_) return;
      actions_[i]->stop();
      finished_[i] = true;
    } else {
      actions_[i]->update(static_cast<float>(now / d));
    }
  }
}

}  // namespace engine
