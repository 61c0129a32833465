/*
 * Fills a sound object from a property-list dictionary; the file name is stored raw and resolved
 * on each getSoundEffect call, so names set later are resolved too.
 */
#include "libs/GameUtils/include/SoundEffectResourceType.h"

#include "libs/GameUtils/include/ResourceType.h"

namespace GameUtils {

engine::RefPtr<SoundEffectResourceType> SoundEffectResourceType::createWithDescriptor(const engine::ValueMap* d) {
  engine::RefPtr<SoundEffectResourceType> r = create();
  r->soundEffect_ = ResourceType::stringOf(d, "soundEffect");
  r->repeat_ = ResourceType::boolOf(d, "repeat");
  return r;
}

std::string SoundEffectResourceType::getSoundEffect() const { return ResourceType::resolveExt(soundEffect_); }

}  // namespace GameUtils
