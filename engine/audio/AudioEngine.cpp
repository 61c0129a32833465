/*
 * Sits between the game and an exchangeable back end: it resolves file names, limits volumes and
 * remembers the current track and its pause state. The back end pointer is filled at construction
 * and setBackend replaces null with a recording one, so the other methods call it unchecked.
 * Volumes live here and go along with each play call, which is how they outlast a change of back
 * end.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
std::unique_ptr<AudioEngine>& slot() {
  static std::unique_ptr<AudioEngine> instance;
  return instance;
}

float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
  if (!slot()) slot().reset(new AudioEngine());
  return slot().get();
}

void AudioEngine::destroyInstance() { slot().reset(); }

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

bool AudioEngine::useDevice() {
  std::unique_ptr<AudioBackend> device = MixerAudioBackend::open();
  if (!device) {
    Console::log("AudioEngine: no sound device, running silent");
    // A recording back end already in place is kept rather than replaced.
    if (!getRecording()) setBackend(std::make_unique<RecordingAudioBackend>());
    return false;
  }
  setBackend(std::move(device));
  return true;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<RecordingAudioBackend>();
  // The old back end is silenced before it is dropped, and the track state is reset because the
  // new one has nothing playing.
  if (backend_) {
    backend_->stopAllEffects();
    backend_->stopMusic();
  }
  backend_ = std::move(backend);
  musicFile_.clear();
  musicPaused_ = false;
}

RecordingAudioBackend* AudioEngine::getRecording() const {
  return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

std::string AudioEngine::resolve(const std::string& file) {
  std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  if (path.empty()) {
    // The name is still passed on, so the back end decides what an unfound file means.
    Console::log("AudioEngine: sound not found: %s", file.c_str());
    return file;
  }
  return path;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
  if (!file.empty()) backend_->preloadMusic(resolve(file));
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  if (file.empty()) return;
  if (!backend_->playMusic(resolve(file), loop, musicVolume_)) {
    Console::log("AudioEngine: cannot play music %s", file.c_str());
    musicFile_.clear();
    return;
  }
  musicFile_ = file;
  musicPaused_ = false;
}

void AudioEngine::stopBackgroundMusic() {
  backend_->stopMusic();
  musicFile_.clear();
  musicPaused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
  // Without a current track, or when already paused, the back end is not called, so repeated calls
  // are harmless.
  if (musicFile_.empty() || musicPaused_) return;
  backend_->pauseMusic();
  musicPaused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
  if (musicFile_.empty() || !musicPaused_) return;
  backend_->resumeMusic();
  musicPaused_ = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
  // A track that ran out by itself still has its name in musicFile_, so the back end has the last
  // word.
  return !musicFile_.empty() && !musicPaused_ && backend_->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  // Stored for later tracks as well as applied now; 1.5 becomes 1 and -0.2 becomes 0.
  musicVolume_ = clampVolume(volume);
  backend_->setMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
  if (file.empty()) return 0;
  return backend_->playEffect(resolve(file), loop, effectsVolume_);
}

void AudioEngine::stopEffect(unsigned id) {
  if (id != 0) backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }
void AudioEngine::pauseAllEffects() { backend_->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { backend_->resumeAllEffects(); }

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) {
  if (!file.empty()) backend_->preloadEffect(resolve(file));
}

void AudioEngine::unloadEffect(const std::string& file) {
  // Resolved the same way as in playEffect, so the back end sees the path it loaded under.
  if (!file.empty()) backend_->unloadEffect(resolve(file));
}

}  // namespace engine
