/*
 * Turns the target's visibility on, if there still is one.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

void Show::update(float) {
  if (target_) target_->setVisible(true);
}

}  // namespace engine
