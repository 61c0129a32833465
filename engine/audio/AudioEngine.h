#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend;

// Background music and sound effects for the game: one music track (play with a loop
// flag, pause, resume, stop), any number of effects (play, stop, stop all, preload), and a
// volume for each group (0 … 1; larger values count as 1, negative as 0).
//
// File names go through FileUtils' search paths. The sound goes to a back end: a
// recording one by default (silent; tests read what played), or the SDL_mixer device that
// the desktop host installs with `useDevice()` when a sound device is present.
//
// Process-wide (`getInstance()`, created on first use); main thread only.
class AudioEngine {
 public:
  static AudioEngine* getInstance();
  // Drops the engine and its back end (tests); the next getInstance() starts afresh.
  static void destroyInstance();

  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Opens the sound device (SDL_mixer). Without one, keeps a recording back end and
  // answers false; the game then runs silent.
  bool useDevice();
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend* getBackend() const { return backend_.get(); }
  // The back end when it is the recording one, else null.
  RecordingAudioBackend* getRecording() const;

  void preloadBackgroundMusic(const std::string& file);
  void playBackgroundMusic(const std::string& file, bool loop = false);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  // The file of the current track; empty when stopped.
  const std::string& getBackgroundMusicFile() const { return musicFile_; }
  float getBackgroundMusicVolume() const { return musicVolume_; }
  void setBackgroundMusicVolume(float volume);

  // An id for stopEffect; 0 when the effect cannot play.
  unsigned playEffect(const std::string& file, bool loop = false);
  void stopEffect(unsigned id);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  float getEffectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);
  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);

 private:
  AudioEngine();
  static std::string resolve(const std::string& file);

  std::unique_ptr<AudioBackend> backend_;
  std::string musicFile_;
  bool musicPaused_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
