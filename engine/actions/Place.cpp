/*
 * Sets the stored position in one step, whatever the progress value.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

}  // namespace engine
