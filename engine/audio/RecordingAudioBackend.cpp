/*
 * Each playback call is turned into one entry appended to a shared event log through `record`, so
 * the log keeps exact call order. No file is opened: plays and preloads report success for
 * whatever path they get. Beside the log, only a music-playing flag and an effect id counter
 * change, and clearing the log resets neither.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/platform/Clock.h"

namespace engine {

void RecordingAudioBackend::record(Kind kind, const std::string& path, float volume, bool loop, unsigned id) {
  // Positional initialisation: the values must follow the field order of `Event`, where the time
  // sits between path and volume.
  events_.push_back({kind, path, Clock::nowMilliseconds(), volume, loop, id});
}

// Returns copies, so the result stays valid after later calls or `clear()`.
std::vector<RecordingAudioBackend::Event> RecordingAudioBackend::eventsOf(Kind kind) const {
  std::vector<Event> out;
  for (const Event& e : events_)
    if (e.kind == kind) out.push_back(e);
  return out;
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop, float volume) {
  record(Kind::PlayMusic, path, volume, loop);
  // Stays true until a pause or stop; a track played without looping does not end by itself.
  musicPlaying_ = true;
  return true;
}

void RecordingAudioBackend::pauseMusic() {
  record(Kind::PauseMusic);
  musicPlaying_ = false;
}

void RecordingAudioBackend::resumeMusic() {
  record(Kind::ResumeMusic);
  // Set unconditionally, even if no track was started.
  musicPlaying_ = true;
}

void RecordingAudioBackend::stopMusic() {
  record(Kind::StopMusic);
  musicPlaying_ = false;
}

void RecordingAudioBackend::setMusicVolume(float volume) { record(Kind::MusicVolume, {}, volume); }

bool RecordingAudioBackend::preloadMusic(const std::string& path) {
  record(Kind::PreloadMusic, path);
  return true;
}

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop, float volume) {
  // Taken before recording so the event and the caller share one id: the first effect gets 1, the
  // next 2.
  unsigned id = nextEffectId_++;
  record(Kind::PlayEffect, path, volume, loop, id);
  return id;
}

// The id is logged unchecked, so unknown ones appear too.
void RecordingAudioBackend::stopEffect(unsigned id) { record(Kind::StopEffect, {}, 0.0f, false, id); }
void RecordingAudioBackend::stopAllEffects() { record(Kind::StopAllEffects); }
void RecordingAudioBackend::pauseAllEffects() { record(Kind::PauseAllEffects); }
void RecordingAudioBackend::resumeAllEffects() { record(Kind::ResumeAllEffects); }
void RecordingAudioBackend::setEffectsVolume(float volume) { record(Kind::EffectsVolume, {}, volume); }

bool RecordingAudioBackend::preloadEffect(const std::string& path) {
  record(Kind::PreloadEffect, path);
  return true;
}

void RecordingAudioBackend::unloadEffect(const std::string& path) { record(Kind::UnloadEffect, path); }

}  // namespace engine
