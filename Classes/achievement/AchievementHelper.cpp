/*
 * Turns game events into completed achievements, coin rewards and popups. doActionWinAchievement
 * stores the group's new counter in the profile, achievementProgress then marks, queues and pays
 * at most one achievement, and detectAndShowAchievementPopup empties the queue. The order matters,
 * since each step reads what the one before wrote: the counter through the profile, the completion
 * through done_ and pending_. definitions turns the configuration's loose values into typed
 * records, both for this evaluation and for rows.
 */
#include "Classes/achievement/AchievementHelper.h"

#include <cstdlib>

#include "Classes/model/data/UserData.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/platform/Console.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/PlistReader.h"

namespace {

// Accepts an id or name in whatever scalar type the configuration holds: the number 12 becomes
// "12". A missing key, a null, a dictionary or an array gives an empty string.
std::string text(const engine::ValueMap& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end()) return "";
  const engine::Value& v = it->second;
  if (v.isString()) return v.asString();
  if (v.isNull() || v.isDictionary() || v.isArray()) return "";
  return std::to_string(GameUtils::PlistReader::toInteger(v));
}

// A missing key counts as 0, so an entry without "rewardAmount" completes without paying coins.
int number(const engine::ValueMap& entry, const char* key) {
  auto it = entry.find(key);
  return it == entry.end() ? 0 : GameUtils::PlistReader::toInteger(it->second);
}

bool flag(const engine::ValueMap& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && GameUtils::PlistReader::toBool(it->second);
}

}  // namespace

AchievementHelper* AchievementHelper::getInstance() {
  static AchievementHelper instance;
  return &instance;
}

std::vector<AchievementDefinition> AchievementHelper::definitions(const std::string& group) {
  std::vector<AchievementDefinition> list;
  const engine::ValueVector* entries = GameUtils::GameConfigs::getInstance()->getAchievement(group);
  // A null entry list becomes an empty result, so callers can loop over it without a test of their
  // own.
  if (entries == nullptr) return list;
  for (const engine::Value& entry : *entries) {
    if (!entry.isDictionary()) continue;
    const engine::ValueMap& d = entry.asDictionary();
    AchievementDefinition a;
    a.achievementId = text(d, "achievementId");
    a.enabled = flag(d, "enabled");
    a.name = text(d, "name");
    a.desc = text(d, "desc");
    a.icon = text(d, "icon");
    a.requiredCnt = number(d, "requiredCnt");
    a.rewardAmount = number(d, "rewardAmount");
    list.push_back(std::move(a));
  }
  return list;
}

void AchievementHelper::doActionWinAchievement(ACHIEVEMENTADDSET mode, const std::string& group, int value) {
  UserData* profile = UserData::getInstance();
  const int counter = profile->getAchievementCompleteCount(group);
  // The cast holds because ACHIEVEMENTADDSET takes its values from the AchievementRules
  // enumerators.
  profile->setAchievementCompleteCount(group,
                                       AchievementRules::update(static_cast<AchievementRules::Mode>(mode), counter, value));
  achievementProgress(group);
  detectAndShowAchievementPopup();
}

void AchievementHelper::achievementProgress(const std::string& group) {
  UserData* profile = UserData::getInstance();
  const std::vector<AchievementDefinition> list = definitions(group);
  // The lambda lets the rules ask for completion marks without knowing the profile. A negative
  // result means there is nothing to complete; any other is an index into list.
  const int index = AchievementRules::nextToComplete(
      list, profile->getAchievementCompleteCount(group),
      [profile](const std::string& id) { return profile->getIsAchievementComplete(id); });
  if (index < 0) return;
  const AchievementDefinition& done = list[static_cast<std::size_t>(index)];
  // Marked before the reward is paid, so code run by the listener or the scene refresh already
  // finds it complete.
  profile->setIsAchievementComplete(done.achievementId, true);
  done_ = true;
  // Queued as a copy, since list ends with this call while pending_ waits for the announcement.
  pending_.push_back(done);
  if (done.rewardAmount > 0) {
    profile->addTotalCoin(static_cast<double>(done.rewardAmount), true);
    if (rewardListener_) rewardListener_(done, static_cast<double>(done.rewardAmount));
    if (KVScene* scene = KVScene::getRunningKVScene()) scene->changeUserCoins();
  }
}

void AchievementHelper::detectAndShowAchievementPopup() {
  if (!done_) return;
  KVScene* scene = KVScene::getRunningKVScene();
  for (const AchievementDefinition& a : pending_) {
    if (scene == nullptr || scene->getSceneKind() != KVScene::SceneKind::kRoom) continue;
    // Tracking takes a number; atoi gives 0 for an id that does not begin with one.
    TrackingHelper::getInstance()->trackAchievement(std::atoi(a.achievementId.c_str()));
    const std::string description = PopupResources::formatted(
        PopupResources::message("textAchievementDescription"), GameUtils::SafeFormat::pack(a.rewardAmount, a.name));
    SystemPopupLayer* popup = SystemPopupLayer::getInstance(PopupResources::message("textAchievementTitle"),
                                                            description, SystemPopupLayer::kButtonOk, false);
    // Comes before the null check, so automatic spins stop even when there is no popup to show.
    scene->stopAutoSpin();
    if (popup) popup->show();
  }
  done_ = false;
  pending_.clear();
}

void AchievementHelper::setCompleteWithoutAddCoin(const std::string& group) {
  UserData* profile = UserData::getInstance();
  // An entry without an id has no key to mark and is skipped. done_ and pending_ stay untouched,
  // which is why nothing is announced or paid.
  for (const AchievementDefinition& a : definitions(group))
    if (!a.achievementId.empty()) profile->setIsAchievementComplete(a.achievementId, true);
}

std::vector<AchievementHelper::Row> AchievementHelper::rows() {
  std::vector<Row> list;
  const engine::ValueMap* groups = GameUtils::GameConfigs::getInstance()->getAchievementList();
  // Groups are reached by number rather than by map key, so their names must run without gaps:
  // with three groups named group1, group2 and group4, the loop asks for group3 and does not get
  // to group4.
  const int count = groups ? static_cast<int>(groups->size()) : 0;
  UserData* profile = UserData::getInstance();
  for (int n = 1; n <= count; ++n) {
    const std::string group = AchievementRules::groupName(n);
    const int counter = profile->getAchievementCompleteCount(group);
    for (AchievementDefinition& a : definitions(group)) {
      if (!a.enabled) continue;
      Row row;
      // Must come before the move below, which leaves the id in `a` unspecified.
      row.complete = profile->getIsAchievementComplete(a.achievementId);
      row.definition = std::move(a);
      row.groupId = group;
      row.counter = counter;
      list.push_back(std::move(row));
    }
  }
  return list;
}
