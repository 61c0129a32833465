#pragma once

#include <string>

// One achievement of a group, as the configuration key "achievements" lists it. Plain
// values; any thread.
struct AchievementDefinition {
  std::string achievementId;  // numeric text; event tracking takes it as an integer
  bool enabled = false;       // listed in the achievement popup
  std::string name;
  std::string desc;
  std::string icon;
  int requiredCnt = 0;
  int rewardAmount = 0;  // coins on completion; 0 or less pays none
};
