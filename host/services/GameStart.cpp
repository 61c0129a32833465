#include "host/services/GameStart.h"

#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerDispatcher.h"
#include "Classes/scenes/GameScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Value.h"
#include "engine/render/SdlRenderer.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/scene/Director.h"

bool GameStart::openFirstScene(std::string* error) {
  UserData* user = UserData::getInstance();
  // What the loading scene does at every launch before the lobby opens.
  user->setLaunchTimes(user->getLaunchTimes() + 1);
  user->setLaunchGameSpinTimes(0);
  GameServerDispatcher::getInstance()->setDispatchUserDataQueue(true);

  engine::ValueMap parameters;
  parameters["gameRoomId"] = kFirstRoomId;
  parameters["lobbySelection"] = "0";
  engine::RefPtr<GameScene> room = GameScene::create(parameters);
  if (!room) {
    if (error) *error = "room " + std::to_string(kFirstRoomId) + " could not be built from the content";
    return false;
  }
  engine::Director& director = engine::Director::getInstance();
  director.runWithScene(room);
  director.tick(0.0f);
  return true;
}

bool GameStart::surfaceCreated(int width, int height, std::string* error) {
  static bool launched = false;
  engine::Director& director = engine::Director::getInstance();
  if (launched) {
    if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(director.getRenderer())) sdl->invalidateTextures();
    return true;
  }
  if (width <= 0 || height <= 0) {
    if (error) *error = "the surface has no size";
    return false;
  }
  launched = openFirstScene(error);
  return launched;
}

void GameStart::enteredBackground() {
  engine::Director& director = engine::Director::getInstance();
  director.pause();
  director.getTouchDispatcher()->cancelAllTouches();
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  audio->pauseBackgroundMusic();
  audio->pauseAllEffects();
  UserData* profile = UserData::getInstance();
  if (profile->checkXML()) profile->backupXML();
}

void GameStart::willEnterForeground() {
  engine::Director::getInstance().resume();
  UserData::getInstance()->resetEnterRoomTime();
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  audio->resumeBackgroundMusic();
  audio->resumeAllEffects();
}
