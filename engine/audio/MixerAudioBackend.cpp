/*
 * Plays sound through SDL_mixer, with one loaded music track and a cache of effect chunks keyed by
 * path. open() must succeed before an instance exists, and the destructor undoes its set-up.
 * Playing loads on demand through the same code as preloading, so preloading only moves the file
 * read earlier. Each started effect gets a fresh id noted against its channel, which lets a later
 * stop find it even though channels are reused.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/platform/Console.h"

namespace engine {

namespace {

// Scales 0 … 1 to the mixer's integer range, whose maximum is 128: 0.5 gives 64.
int mixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

// SDL_mixer's state is process-wide, so only one instance may hold the device; the destructor
// clears this for the next open().
bool deviceOpen = false;

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
  if (deviceOpen) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Console::log("Audio: no audio subsystem: %s", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Console::log("Audio: cannot open the sound device: %s", Mix_GetError());
    // A failed open undoes the steps already taken, in reverse order.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  deviceOpen = true;
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
  // Playback stops before the sounds are freed, and they are freed before the mixer closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_ != nullptr) Mix_FreeMusic(music_);
  for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

bool MixerAudioBackend::preloadMusic(const std::string& path) {
  if (music_ != nullptr && musicPath_ == path) return true;
  // The new file is loaded before the old track is released, so a failed read leaves the old one
  // intact.
  Mix_Music* m = Mix_LoadMUS(path.c_str());
  if (m == nullptr) {
    Console::log("Audio: cannot read music %s: %s", path.c_str(), Mix_GetError());
    return false;
  }
  Mix_HaltMusic();
  if (music_ != nullptr) Mix_FreeMusic(music_);
  music_ = m;
  musicPath_ = path;
  return true;
}

bool MixerAudioBackend::playMusic(const std::string& path, bool loop, float volume) {
  if (!preloadMusic(path)) return false;
  Mix_VolumeMusic(mixerVolume(volume));
  // For music, 1 means play once; for channels in playEffect the count is of extra loops, so there
  // 0 means once.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
    Console::log("Audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
    return false;
  }
  return true;
}

void MixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void MixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }
void MixerAudioBackend::stopMusic() { Mix_HaltMusic(); }
void MixerAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }
// SDL_mixer still reports paused music as playing, hence the second test.
bool MixerAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

Mix_Chunk* MixerAudioBackend::chunk(const std::string& path) {
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (c == nullptr) {
    Console::log("Audio: cannot read effect %s: %s", path.c_str(), Mix_GetError());
    return nullptr;
  }
  // Only successful loads are cached, so a failed path is tried again on the next call.
  chunks_[path] = c;
  return c;
}

bool MixerAudioBackend::preloadEffect(const std::string& path) { return chunk(path) != nullptr; }

void MixerAudioBackend::unloadEffect(const std::string& path) {
  auto it = chunks_.find(path);
  if (it == chunks_.end()) return;
  // a chunk must not be freed while a channel plays it
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
  Mix_FreeChunk(it->second);
  chunks_.erase(it);
}

unsigned MixerAudioBackend::playEffect(const std::string& path, bool loop, float volume) {
  Mix_Chunk* c = chunk(path);
  if (c == nullptr) return 0;
  int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: the effect is skipped
  // The volume belongs to the channel, which is known only once the mixer has picked one; it also
  // replaces what an earlier effect left there.
  Mix_Volume(ch, mixerVolume(volume));
  unsigned id = nextId_++;
  channelIds_[ch] = id;
  return id;
}

void MixerAudioBackend::stopEffect(unsigned id) {
  for (int ch = 0; ch < kChannels; ++ch) {
    // A reused channel carries the newer effect's id, so an old id no longer matches it.
    if (channelIds_[ch] == id) {
      // the channel may have moved on to another effect since; only stop this one
      if (Mix_Playing(ch) != 0) Mix_HaltChannel(ch);
      channelIds_[ch] = 0;
    }
  }
}

void MixerAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }
void MixerAudioBackend::pauseAllEffects() { Mix_Pause(-1); }
void MixerAudioBackend::resumeAllEffects() { Mix_Resume(-1); }
void MixerAudioBackend::setEffectsVolume(float volume) { Mix_Volume(-1, mixerVolume(volume)); }

}  // namespace engine
