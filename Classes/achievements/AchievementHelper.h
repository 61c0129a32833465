#pragma once

#include <string>

#include "engine/base/Value.h"

// The achievement rules: game events feed one counter per group ("group%d"); the first open
// achievement of a group whose "requiredCnt" the counter reaches completes, pays its
// "rewardAmount" once and is announced in a system popup while a room is showing.
//
// Definitions come from the configuration key "achievements"; counters and completion marks
// live in the profile. Process-wide (`getInstance()`), main thread only.
class AchievementHelper {
 public:
  // How doActionWinAchievement changes the counter.
  enum ACHIEVEMENTADDSET { ACHIEVEMENT_SET = 0, ACHIEVEMENT_ADD = 1 };

  static AchievementHelper* getInstance();

  // Updates the group's counter, completes what it reaches and announces it.
  void doActionWinAchievement(ACHIEVEMENTADDSET mode, const std::string& group, int value);
  // Completes the first open achievement of the group that the counter reaches (at most one).
  void achievementProgress(const std::string& group);
  // Shows a popup for each achievement completed since the last announcement (rooms only),
  // then forgets them.
  void detectAndShowAchievementPopup();
  // Marks every achievement of the group complete, without coins or popup.
  void setCompleteWithoutAddCoin(const std::string& group);

  bool getAchievementDone() const { return done_; }
  void setAchievementDone(bool done) { done_ = done; }
  const engine::ValueVector& getPendingAchievements() const { return pending_; }

 private:
  AchievementHelper() = default;

  bool done_ = false;
  engine::ValueVector pending_;
};
