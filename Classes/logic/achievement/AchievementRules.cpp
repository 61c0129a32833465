/*
 * Computes counter updates and threshold tests purely from its arguments; the completion search
 * asks the caller's predicate which entries to skip.
 */
#include "Classes/logic/achievement/AchievementRules.h"

#include <limits>

int AchievementRules::update(Mode mode, int counter, int value) {
  if (mode != kAdd) return value;
  // A counter that has run to the end of int stays there instead of wrapping negative.
  const long long sum = static_cast<long long>(counter) + value;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

bool AchievementRules::isReached(int counter, int requiredCnt) {
  return static_cast<double>(counter) / static_cast<double>(requiredCnt) * 100.0 >= 100.0;
}

// Completed entries are skipped and unreached ones passed over, so counts need not ascend: with
// counts 50 and 10, counter 20 gives index 1. An empty `isComplete` treats no entry as complete.
int AchievementRules::nextToComplete(const std::vector<AchievementDefinition>& group, int counter,
                                     const std::function<bool(const std::string&)>& isComplete) {
  for (std::size_t i = 0; i < group.size(); ++i) {
    if (isComplete && isComplete(group[i].achievementId)) continue;
    if (isReached(counter, group[i].requiredCnt)) return static_cast<int>(i);
  }
  return -1;
}

std::string AchievementRules::groupName(int n) { return "group" + std::to_string(n); }
