#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// The sound device through SDL_mixer: music streamed with Mix_Music, effects decoded
// once into chunks (kept until unloaded) and mixed on up to 16 channels.
//
// `open()` starts SDL's audio subsystem and the mixer; it gives null when there is no
// device (a headless machine), and the audio engine then stays silent. Only one can be
// open at a time. Created by the audio engine for the desktop host; main thread only
// (SDL_mixer mixes on its own audio thread).
class MixerAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 16;

  static std::unique_ptr<MixerAudioBackend> open();
  ~MixerAudioBackend() override;

  bool playMusic(const std::string& path, bool loop, float volume) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  bool isMusicPlaying() const override;
  bool preloadMusic(const std::string& path) override;
  unsigned playEffect(const std::string& path, bool loop, float volume) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override;
  bool preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;

 private:
  MixerAudioBackend() = default;
  Mix_Chunk* chunk(const std::string& path);

  _Mix_Music* music_ = nullptr;
  std::string musicPath_;
  std::map<std::string, Mix_Chunk*> chunks_;
  // channel → id of the effect last started on it
  unsigned channelIds_[kChannels] = {};
  unsigned nextId_ = 1;
};

}  // namespace engine
