#pragma once

#include "Classes/logic/progression/ProgressionConfig.h"

namespace GameUtils {
class GameConfigs;
}

// Copies the progression values out of the game configuration for the pure rules (levels,
// rooms, upgrades). Missing keys give empty lists and zeros, as every configuration look-up
// does. Stateless; main thread (it reads the process-wide configuration).
class ProgressionConfigLoader {
 public:
  static ProgressionConfig load(const GameUtils::GameConfigs& configs);
  // From the process-wide game configuration.
  static ProgressionConfig load();
};
