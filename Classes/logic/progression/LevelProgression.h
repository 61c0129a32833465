#pragma once

#include <vector>

#include "Classes/logic/progression/ProgressionConfig.h"

// Player levels: which level-ups a stored experience earns, what each pays and which coin
// step it opens, and what the experience bar shows. Pure, no engine; any thread.
class LevelProgression {
 public:
  static constexpr int kRewardPerLevel = 150;
  // The coin steps of level L run up to "betCoins"[L + 6].
  static constexpr int kBetStepOffset = 6;

  // One level-up: the new level, its coin reward and the newly reachable coin step.
  struct LevelUp {
    int level = 0;
    double reward = 0.0;
    double newBetStep = 0.0;
  };

  // The level-ups, in order, while the experience is at least the start of the next level
  // and the level is below the highest one. A level whose start is not configured ends the
  // walk (it could never be reached).
  static std::vector<LevelUp> levelUps(double experience, int level, const ProgressionConfig& config);
  // True when one more level-up is due.
  static bool isLevelUpDue(double experience, int level, const ProgressionConfig& config);
  // n × 150 coins.
  static double reward(int level) { return static_cast<double>(level) * kRewardPerLevel; }
  // "betCoins"[n + 6], 0 when not configured.
  static double newBetStep(int level, const ProgressionConfig& config);
  // The bar value: the progress inside the level, 100 at the highest level.
  static double barPercentage(double progressPercentage, int level, int levelMax);
};
