#include "Classes/achievement/AchievementHelper.h"

#include "Classes/model/data/UserData.h"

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
