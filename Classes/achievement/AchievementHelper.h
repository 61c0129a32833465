#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/logic/achievement/AchievementDefinition.h"
#include "Classes/logic/achievement/AchievementRules.h"

// The achievements of the player: game events feed one counter per achievement group
// (kept in the player profile), the group's achievements complete in order when the
// counter reaches their required count, each paying its coin reward once, and what
// completed is announced in the room with a system popup. The definitions come from the
// configuration key "achievements" (AchievementRules holds the rules themselves).
//
// Process-wide (`getInstance()`), main thread: every trigger of the game calls
// doActionWinAchievement; the list popup reads rows().
class AchievementHelper {
 public:
  // How doActionWinAchievement treats its value.
  enum ACHIEVEMENTADDSET { kSet = AchievementRules::kSet, kAdd = AchievementRules::kAdd };

  // One line of the achievement list.
  struct Row {
    AchievementDefinition definition;
    std::string groupId;  // "group%d"
    int counter = 0;      // the group's counter
    bool complete = false;
  };

  static AchievementHelper* getInstance();

  // counter(group) = counter + value (kAdd) or value (kSet); then the group is evaluated
  // and what completed is announced.
  void doActionWinAchievement(ACHIEVEMENTADDSET mode, const std::string& group, int value);
  // Completes at most one achievement of the group: the first open one whose count is
  // reached. It is marked, queued for the announcement and its reward is paid.
  void achievementProgress(const std::string& group);
  // Announces the completed achievements when a room is showing (event tracking and a
  // system popup each, automatic spins stopped); the pending list is cleared either way.
  void detectAndShowAchievementPopup();
  // Marks every achievement of the group complete, without coins or popup (an existing
  // player connecting to the social network).
  void setCompleteWithoutAddCoin(const std::string& group);

  // Told of every reward paid (tools that account for each coin, such as the headless
  // runner); empty by default.
  using RewardListener = std::function<void(const AchievementDefinition& achievement, double coins)>;
  void setRewardListener(RewardListener listener) { rewardListener_ = std::move(listener); }

  bool getAchievementDone() const { return done_; }
  void setAchievementDone(bool done) { done_ = done; }
  const std::vector<AchievementDefinition>& getPending() const { return pending_; }

  // The group's definitions in configuration order.
  static std::vector<AchievementDefinition> definitions(const std::string& group);
  // Every enabled achievement of "group1" up to the number of groups, in group and then
  // array order, with its counter and completion.
  static std::vector<Row> rows();

 private:
  AchievementHelper() = default;

  bool done_ = false;
  RewardListener rewardListener_;
  std::vector<AchievementDefinition> pending_;
};
