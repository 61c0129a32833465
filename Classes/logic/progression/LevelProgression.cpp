/*
 * Walks a player up the levels that total experience has earned, pricing each step, and reads the
 * bar value.
 */
#include "Classes/logic/progression/LevelProgression.h"

#include <cstddef>

bool LevelProgression::isLevelUpDue(double experience, int level, const ProgressionConfig& config) {
  if (level < 0 || level >= config.defaultUserLevelMax) return false;
  const std::size_t next = static_cast<std::size_t>(level) + 1;
  // The size test must come first, as the table may be shorter than the highest level.
  return next < config.levelTotalExp.size() && experience >= config.levelTotalExp[next];
}

std::vector<LevelProgression::LevelUp> LevelProgression::levelUps(double experience, int level,
                                                                  const ProgressionConfig& config) {
  std::vector<LevelUp> steps;
  // Experience is cumulative, so nothing is subtracted: with starts 0, 100, 250 and a higher
  // maximum, 300 at level 0 yields levels 1 and 2.
  while (isLevelUpDue(experience, level, config)) {
    ++level;
    steps.push_back({level, reward(level), newBetStep(level, config)});
  }
  return steps;
}

double LevelProgression::newBetStep(int level, const ProgressionConfig& config) {
  // Level 3 opens element 9.
  const long index = static_cast<long>(level) + kBetStepOffset;
  if (index < 0 || static_cast<std::size_t>(index) >= config.betCoins.size()) return 0.0;
  return config.betCoins[static_cast<std::size_t>(index)];
}

double LevelProgression::barPercentage(double progressPercentage, int level, int levelMax) {
  return level >= levelMax ? 100.0 : progressPercentage;
}
