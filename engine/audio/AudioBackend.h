#pragma once

#include <string>

namespace engine {

// What the audio engine needs from a sound device: one music stream and any number of
// short effects. Paths are full paths when the file was found, else the name as the game
// gave it (a device back end then fails to play it; the recording one still notes it).
// Volumes are 0 … 1. The engine keeps the bookkeeping (volumes, the current music), so a
// back end only plays.
//
// Owned by `AudioEngine`; main thread only.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual bool playMusic(const std::string& path, bool loop, float volume) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;
  virtual bool isMusicPlaying() const = 0;
  virtual bool preloadMusic(const std::string& path) = 0;

  // An id above 0 for the playing effect, 0 when it cannot play.
  virtual unsigned playEffect(const std::string& path, bool loop, float volume) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  // Applies to the effects playing now; later effects get their volume in playEffect.
  virtual void setEffectsVolume(float volume) = 0;
  virtual bool preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;
};

}  // namespace engine
