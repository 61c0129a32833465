#pragma once

#include <string>

// The achievement rules: game events feed one counter per achievement group (kept in the
// player profile), and an achievement completes when its group's counter reaches its
// required count.
//
// Process-wide (`getInstance()`), main thread. For now it keeps the counters only; the
// evaluation of the groups, their rewards and the announcement popup come with the
// achievement screens.
class AchievementHelper {
 public:
  // How doActionWinAchievement treats its value.
  enum ACHIEVEMENTADDSET { kSet = 0, kAdd = 1 };

  static AchievementHelper* getInstance();

  // counter(group) = counter + value (kAdd) or value (kSet).
  void doActionWinAchievement(ACHIEVEMENTADDSET mode, const std::string& group, int value);
  // Marks every achievement of the group complete, without coins or popup (an existing
  // player connecting to the social network).
  void setCompleteWithoutAddCoin(const std::string& group);

 private:
  AchievementHelper() = default;
};
