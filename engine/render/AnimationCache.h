#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Animation.h"

namespace engine {

// Process-wide table of named animations (the theme resources store theirs under the
// picture name so a second request builds nothing). Created on first `getInstance()`;
// main thread only.
class AnimationCache {
 public:
  static AnimationCache* getInstance();
  static void destroyInstance();

  // Replaces an animation of the same name.
  void addAnimation(RefPtr<Animation> animation, const std::string& name);
  // Null when none has that name.
  RefPtr<Animation> getAnimation(const std::string& name) const;
  void removeAnimation(const std::string& name) { animations_.erase(name); }
  void removeAllAnimations() { animations_.clear(); }
  std::size_t getAnimationCount() const { return animations_.size(); }

 private:
  AnimationCache() = default;

  std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
