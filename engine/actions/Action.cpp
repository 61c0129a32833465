/*
 * Sets and clears the target pointer that isRunning() tests.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  originalTarget_ = target;
  target_ = target;
}

// originalTarget_ stays set after stopping.
void Action::stop() { target_ = nullptr; }

}  // namespace engine
