#include "Classes/achievement/AchievementHelper.h"

#include "Classes/model/data/UserData.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/ResourceType.h"

AchievementHelper* AchievementHelper::getInstance() {
  static AchievementHelper instance;
  return &instance;
}

void AchievementHelper::doActionWinAchievement(ACHIEVEMENTADDSET mode, const std::string& group, int value) {
  UserData* profile = UserData::getInstance();
  if (mode == kAdd)
    profile->addAchievementCompleteCount(group, value);
  else
    profile->setAchievementCompleteCount(group, value);
}

void AchievementHelper::setCompleteWithoutAddCoin(const std::string& group) {
  const engine::ValueVector* list = GameUtils::GameConfigs::getInstance()->getAchievement(group);
  if (list == nullptr) return;
  UserData* profile = UserData::getInstance();
  for (const engine::Value& entry : *list) {
    if (!entry.isDictionary()) continue;
    const engine::Value* id = GameUtils::ResourceType::member(&entry.asDictionary(), "achievementId");
    if (id == nullptr) continue;
    profile->setIsAchievementComplete(id->isString() ? id->asString() : std::to_string(id->asInt()), true);
  }
}
