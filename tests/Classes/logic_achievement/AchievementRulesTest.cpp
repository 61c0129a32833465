/*
 * Checks the counter rules for achievements: how a counter changes, when it reaches its required
 * count, and which entry of an ordered group completes next. The rules keep no record of what is
 * complete. The caller passes a predicate and gets back one index or -1, so it has to record that
 * id before asking again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/logic/achievement/AchievementRules.h"

namespace {

std::vector<AchievementDefinition> group() {
  std::vector<AchievementDefinition> g(3);
  g[0].achievementId = "1";
  g[0].requiredCnt = 10;
  g[1].achievementId = "2";
  g[1].requiredCnt = 100;
  g[2].achievementId = "3";
  g[2].requiredCnt = 1000;
  return g;
}

TEST(AchievementRulesTest, UpdatesAddOrSetTheCounter) {
  EXPECT_EQ(AchievementRules::update(AchievementRules::kAdd, 5, 3), 8);
  EXPECT_EQ(AchievementRules::update(AchievementRules::kSet, 5, 3), 3);
  // The sum would be 2147484600, past the largest 32-bit int, so adding stops at 2147483647
  // instead of wrapping to a negative count.
  EXPECT_EQ(AchievementRules::update(AchievementRules::kAdd, 2147483600, 1000), 2147483647);
}

TEST(AchievementRulesTest, OneCompletionPerEvaluationInGroupOrder) {
  const std::vector<AchievementDefinition> g = group();
  std::set<std::string> complete;
  auto isComplete = [&complete](const std::string& id) { return complete.count(id) > 0; };
  // A counter past two thresholds completes the first; the second at the next evaluation.
  EXPECT_EQ(AchievementRules::nextToComplete(g, 150, isComplete), 0);
  complete.insert("1");
  EXPECT_EQ(AchievementRules::nextToComplete(g, 150, isComplete), 1);
  complete.insert("2");
  EXPECT_EQ(AchievementRules::nextToComplete(g, 150, isComplete), -1);
  // A completed one stays skipped when its counter is set lower later.
  EXPECT_EQ(AchievementRules::nextToComplete(g, 1, isComplete), -1);
  EXPECT_EQ(AchievementRules::nextToComplete(g, 9, [](const std::string&) { return false; }), -1);
}

TEST(AchievementRulesTest, ReachedExactlyAtTheRequiredCount) {
  EXPECT_TRUE(AchievementRules::isReached(10, 10));
  EXPECT_FALSE(AchievementRules::isReached(9, 10));
  EXPECT_FALSE(AchievementRules::isReached(2147483646, 2147483647));
  EXPECT_TRUE(AchievementRules::isReached(1, 0));
  // A counter still at 0 doesn't count as reached, even when nothing is required.
  EXPECT_FALSE(AchievementRules::isReached(0, 0));
  EXPECT_EQ(AchievementRules::groupName(24), "group24");
}

}  // namespace
