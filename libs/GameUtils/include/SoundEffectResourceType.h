#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

namespace GameUtils {

// A sound of the game: the sound file ("soundEffect", "[EXT]" resolved by the getter) and
// whether it loops ("repeat"). A value object made per look-up by GameResources and
// SimpleResoucesParser; main thread.
class SoundEffectResourceType : public engine::Ref {
 public:
  static engine::RefPtr<SoundEffectResourceType> create() {
    return engine::RefPtr<SoundEffectResourceType>::adopt(new SoundEffectResourceType());
  }
  static engine::RefPtr<SoundEffectResourceType> createWithDescriptor(const engine::ValueMap* descriptor);

  bool getRepeat() const { return repeat_; }
  void setRepeat(bool on) { repeat_ = on; }
  std::string getSoundEffect() const;
  const std::string& getRawSoundEffect() const { return soundEffect_; }
  void setSoundEffect(const std::string& file) { soundEffect_ = file; }

 private:
  SoundEffectResourceType() = default;

  bool repeat_ = false;
  std::string soundEffect_;
};

}  // namespace GameUtils
