/*
 * Holds the waiting-gift count and pushes it to the running scene, either at once from the stored
 * value or after a gift-list request whose answer replaces it.
 */
#include "Classes/network/NoticeData.h"

#include "Classes/network/GameServerHelper.h"
#include "Classes/network/GameServerSceneListener.h"
#include "Classes/network/data/RefArray.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

NoticeData* NoticeData::getInstance() {
  static engine::RefPtr<NoticeData> instance = engine::RefPtr<NoticeData>::adopt(new NoticeData());
  return instance.get();
}

void NoticeData::updateReceiveTotal(bool refresh) {
  if (refresh) {
    GameServerHelper::getInstance()->getGift(this, GameServerCallback::member(&NoticeData::updateReceiveTotalCallback));
    return;
  }
  showOnLobby();
}

void NoticeData::updateReceiveTotalCallback(engine::Ref* gifts) {
  const auto* list = dynamic_cast<const RefArray*>(gifts);
  // Anything that is not a RefArray, null included, resets the count to 0.
  receiveNum_ = list ? static_cast<int>(list->count()) : 0;
  showOnLobby();
}

void NoticeData::showOnLobby() {
  // Looked up at each call, since the scene may have changed while the request was pending.
  auto* scene = dynamic_cast<GameServerSceneListener*>(engine::Director::getInstance().getRunningScene());
  if (scene) scene->setReceiveNotice(receiveNum_);
}
