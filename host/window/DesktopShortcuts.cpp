/*
 * Turns desktop keys into the game's own actions. Spin, lines and coins are taps on the room's
 * footer buttons, so they work only while a game room runs; Escape goes to the key dispatcher, and
 * mute changes the profile's settings and then applies them to the audio engine.
 */
#include "host/window/DesktopShortcuts.h"

#include "Classes/layers/FooterFrameLayer.h"
#include "Classes/model/data/UserData.h"
#include "Classes/scenes/GameScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/scene/Director.h"
#include "engine/touch/KeyDispatcher.h"
#include "engine/touch/TouchInjector.h"

namespace {

bool tapFooter(const char* name) {
  auto* room = dynamic_cast<GameScene*>(engine::Director::getInstance().getRunningScene());
  if (!room || !room->getFooter()) return false;
  return engine::TouchInjector().tapNode(room->getFooter()->getButton(name));
}

}  // namespace

bool DesktopShortcuts::press(Key key) {
  switch (key) {
    case Key::Escape: return engine::Director::getInstance().getKeyDispatcher()->dispatchBackKey();
    case Key::Mute: toggleMute(); return true;
    // Both directions tap the same button, so the key's direction makes no difference; Left and
    // Right share theirs likewise.
    case Key::Up:
    case Key::Down: return tapFooter("btnLines");
    case Key::Left:
    case Key::Right: return tapFooter("btnCoins");
    case Key::Space: {
      auto* room = dynamic_cast<GameScene*>(engine::Director::getInstance().getRunningScene());
      if (!room) return false;
      return tapFooter(room->isAutoSpinMode() ? "btnSpinAutoStop" : "btnSpin");
    }
  }
  return false;
}

void DesktopShortcuts::toggleMute() {
  UserData* profile = UserData::getInstance();
  // Either setting being on turns both off. With only music on, two presses therefore leave music
  // and sound both on.
  const bool on = !(profile->getSettingMusic() || profile->getSettingSound());
  profile->setSettingMusic(on);
  profile->setSettingSound(on);
  applySoundSettings();
}

// Copies the profile's settings to the engine, so it must run after they change.
void DesktopShortcuts::applySoundSettings() {
  UserData* profile = UserData::getInstance();
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  if (profile->getSettingMusic()) {
    audio->setBackgroundMusicVolume(1.0f);
    audio->resumeBackgroundMusic();
  } else {
    audio->setBackgroundMusicVolume(0.0f);
    audio->pauseBackgroundMusic();
  }
  audio->setEffectsVolume(profile->getSettingSound() ? 1.0f : 0.0f);
}
