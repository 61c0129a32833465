#pragma once

#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions side by side, all started together; it lasts as long as the longest and
// each one ends on its own duration.
class Spawn : public ActionInterval {
 public:
  static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);
  template <typename... A>
    requires(sizeof...(A) > 0 && (std::is_convertible_v<A, RefPtr<FiniteTimeAction>> && ...))
  static RefPtr<Spawn> create(A&&... actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(std::forward<A>(actions))...});
  }

  RefPtr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);

  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<bool> finished_;
};

}  // namespace engine
