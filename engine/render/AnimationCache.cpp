/*
 * Holds one table of named animations, built on first use and reached through slot(). Each entry
 * keeps a reference to its animation.
 */
#include "engine/render/AnimationCache.h"

#include <memory>

namespace engine {

namespace {
std::unique_ptr<AnimationCache>& slot() {
  static std::unique_ptr<AnimationCache> instance;
  return instance;
}
}  // namespace

AnimationCache* AnimationCache::getInstance() {
  if (!slot()) slot().reset(new AnimationCache());
  return slot().get();
}

// The next getInstance() builds a new, empty table, so pointers obtained earlier must not be used.
void AnimationCache::destroyInstance() { slot().reset(); }

void AnimationCache::addAnimation(RefPtr<Animation> animation, const std::string& name) {
  // A null animation leaves an existing entry of that name in place.
  if (animation) animations_[name] = std::move(animation);
}

RefPtr<Animation> AnimationCache::getAnimation(const std::string& name) const {
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : it->second;
}

}  // namespace engine
