#include "Classes/network/GameServerHelper.h"

#include "Classes/model/data/UserDataQueue.h"
#include "Classes/social/FacebookHelper.h"

GameServerHelper* GameServerHelper::getInstance() {
  static GameServerHelper instance;
  return &instance;
}

void GameServerHelper::profileUpdate(float coinChange, float expGain, int roomId, float roomExperienceAdded) {
  if (!FacebookHelper::getInstance()->isLoggedIn()) return;
  UserDataQueue::insertProfile(roomId, roomExperienceAdded, coinChange, expGain);
}
