/*
 * Applies the achievement rules directly to the configuration's value maps. An event enters
 * through doActionWinAchievement, which changes the group's counter in the profile, lets
 * achievementProgress complete at most one entry and then has detectAndShowAchievementPopup
 * announce it. done_ and pending_ carry the completion between those last two steps, while the
 * counter, the completion marks and the coins are kept in the profile.
 */
#include "Classes/achievements/AchievementHelper.h"

#include "Classes/model/data/UserData.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/KVScene.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/ResourceType.h"

namespace {

// Completion marks are keyed by string, so an id configured as the number 7 becomes "7"; a missing
// id gives an empty string.
std::string idOf(const engine::ValueMap& achievement) {
  const engine::Value* v = GameUtils::ResourceType::member(&achievement, "achievementId");
  if (v == nullptr) return {};
  return v->isString() ? v->asString() : std::to_string(v->asInt());
}

}  // namespace

AchievementHelper* AchievementHelper::getInstance() {
  static AchievementHelper instance;
  return &instance;
}

void AchievementHelper::doActionWinAchievement(ACHIEVEMENTADDSET mode, const std::string& group, int value) {
  UserData* profile = UserData::getInstance();
  if (mode == ACHIEVEMENT_ADD) {
    profile->addAchievementCompleteCount(group, value);
  } else {
    profile->setAchievementCompleteCount(group, value);
  }
  achievementProgress(group);
  detectAndShowAchievementPopup();
}

void AchievementHelper::achievementProgress(const std::string& group) {
  const engine::ValueVector* list = GameUtils::GameConfigs::getInstance()->getAchievement(group);
  if (list == nullptr) return;
  UserData* profile = UserData::getInstance();
  const double counter = profile->getAchievementCompleteCount(group);
  for (const engine::Value& entry : *list) {
    if (!entry.isDictionary()) continue;
    const engine::ValueMap& achievement = entry.asDictionary();
    const std::string id = idOf(achievement);
    if (profile->getIsAchievementComplete(id)) continue;
    const int required = GameUtils::ResourceType::intOf(&achievement, "requiredCnt");
    // A requirement of 0 or less is met by any counter.
    const bool reached = required <= 0 || counter / required * 100.0 >= 100.0;
    if (!reached) continue;
    profile->setIsAchievementComplete(id, true);
    done_ = true;
    // The whole entry is queued, because the popup later reads the name and reward from it.
    pending_.push_back(entry);
    const int reward = GameUtils::ResourceType::intOf(&achievement, "rewardAmount");
    if (reward > 0) {
      profile->addTotalCoin(static_cast<float>(reward), true);
      if (KVScene* scene = KVScene::getRunningKVScene()) scene->changeUserCoins();
    }
    // Ends after one completion. With requirements 5 and 10 and a counter at 12, this call
    // completes the first; the second waits for the next call, which passes over the marked one.
    return;
  }
}

void AchievementHelper::detectAndShowAchievementPopup() {
  if (!done_) return;
  KVScene* scene = KVScene::getRunningKVScene();
  if (scene != nullptr && scene->getSceneKind() == KVScene::SceneKind::kRoom) {
    for (const engine::Value& entry : pending_) {
      // Needs no type test: achievementProgress queues an entry only after checking that it is a
      // dictionary.
      const engine::ValueMap& achievement = entry.asDictionary();
      const int reward = GameUtils::ResourceType::intOf(&achievement, "rewardAmount");
      const std::string name = GameUtils::ResourceType::stringOf(&achievement, "name");
      const std::string text = PopupResources::formatted(PopupResources::message("textAchievementDescription"),
                                                         GameUtils::SafeFormat::pack(reward, name));
      SystemPopupLayer* popup = SystemPopupLayer::getInstance(PopupResources::message("textAchievementTitle"), text,
                                                              SystemPopupLayer::kButtonOk, false);
      scene->stopAutoSpin();
      if (popup != nullptr) popup->show();
    }
  }
  // Outside the room test, so a completion reached elsewhere is dropped and does not turn up in
  // the next room.
  done_ = false;
  pending_.clear();
}

void AchievementHelper::setCompleteWithoutAddCoin(const std::string& group) {
  const engine::ValueVector* list = GameUtils::GameConfigs::getInstance()->getAchievement(group);
  if (list == nullptr) return;
  UserData* profile = UserData::getInstance();
  for (const engine::Value& entry : *list) {
    // Writes the marks alone; with done_ and pending_ untouched, no popup follows.
    if (entry.isDictionary()) profile->setIsAchievementComplete(idOf(entry.asDictionary()), true);
  }
}
