#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/logic/achievement/AchievementDefinition.h"

// The achievement rules: how an update changes a group's counter and which achievement of
// the group completes. The counters and completion marks live in the player profile;
// AchievementHelper applies these rules to them. Pure, no engine; any thread.
class AchievementRules {
 public:
  // Counter updates: kAdd adds the value, kSet replaces the counter with it.
  enum Mode { kSet = 0, kAdd = 1 };

  static int update(Mode mode, int counter, int value);
  // counter / requiredCnt x 100 >= 100, as a real (a required count of 0 is reached by any
  // positive counter, never by 0).
  static bool isReached(int counter, int requiredCnt);
  // The index of the achievement that completes at `counter`: the first, in group order,
  // not yet complete whose count is reached; -1 when none. At most one completes per
  // evaluation, so a counter past two thresholds completes the second at the next one.
  static int nextToComplete(const std::vector<AchievementDefinition>& group, int counter,
                            const std::function<bool(const std::string& achievementId)>& isComplete);
  // "group%d".
  static std::string groupName(int n);
};
