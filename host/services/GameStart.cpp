#include "host/services/GameStart.h"

#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerDispatcher.h"
#include "Classes/scenes/GameScene.h"
#include "engine/base/Value.h"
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
