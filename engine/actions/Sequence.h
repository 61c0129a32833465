#pragma once

#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions one after the other. Each step starts when the previous one ends, on
// the summed time of the sequence, so time left over from one step's last tick carries
// into the next one and instant steps (calls) run in the tick their turn comes. A step
// is started (and reads its target's state) only when its turn comes.
class Sequence : public ActionInterval {
 public:
  // Null entries are skipped.
  static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
  template <typename... A>
    requires(sizeof...(A) > 0 && (std::is_convertible_v<A, RefPtr<FiniteTimeAction>> && ...))
  static RefPtr<Sequence> create(A&&... actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(std::forward<A>(actions))...});
  }

  RefPtr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

  const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions_; }

 private:
  Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);

  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<double> starts_;
  int current_ = -1;
  bool currentFinished_ = true;
};

}  // namespace engine
