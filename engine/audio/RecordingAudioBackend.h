#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A silent back end that writes down what it was asked to play: which file, when (the
// engine clock, so tests that fix the clock get exact times), at which volume, looping or
// not. The default back end, and the fallback when no sound device can be opened.
//
// Owned by `AudioEngine`; main thread only.
class RecordingAudioBackend : public AudioBackend {
 public:
  enum class Kind {
    PlayMusic, PauseMusic, ResumeMusic, StopMusic, MusicVolume, PreloadMusic,
    PlayEffect, StopEffect, StopAllEffects, PauseAllEffects, ResumeAllEffects, EffectsVolume,
    PreloadEffect, UnloadEffect
  };
  struct Event {
    Kind kind;
    std::string path;            // empty for events without a file
    std::int64_t milliseconds;   // Clock::nowMilliseconds() when it happened
    float volume = 0.0f;         // the volume in force for plays and volume changes
    bool loop = false;
    unsigned effectId = 0;
  };

  const std::vector<Event>& events() const { return events_; }
  // Only the events of one kind, in order.
  std::vector<Event> eventsOf(Kind kind) const;
  void clear() { events_.clear(); }

  bool playMusic(const std::string& path, bool loop, float volume) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  bool isMusicPlaying() const override { return musicPlaying_; }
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
  void record(Kind kind, const std::string& path = {}, float volume = 0.0f, bool loop = false, unsigned id = 0);

  std::vector<Event> events_;
  bool musicPlaying_ = false;
  unsigned nextEffectId_ = 1;
};

}  // namespace engine
