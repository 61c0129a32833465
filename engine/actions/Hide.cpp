/*
 * Hides the target in the one update that ActionInstant::step makes.
 */
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

}  // namespace engine
