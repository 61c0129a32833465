/*
 * Detaches the target with clean-up, if there still is one.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

void RemoveSelf::update(float) {
  if (target_) target_->removeFromParent(true);
}

}  // namespace engine
