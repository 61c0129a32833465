#pragma once

#include "Classes/logic/generation/ReelSettings.h"
#include "engine/base/Value.h"
#include "libs/GameUtils/include/GameConfigs.h"

// Copies what the reel rules need out of the game configuration (the "symbolConfigs"
// weights and "defaultWinChance", through GameConfigs' accessors) and a room theme
// ("numberOfSymbols"), so the rules stay free of configuration readers. Used by the reel
// frame at room entry and by the lumora-sim tool; stateless, any thread.
class ReelConfigLoader {
 public:
  static ReelSettings reelSettings(const GameUtils::GameConfigs& config);
  // The theme's "numberOfSymbols"; 0 when it has none.
  static int numberOfSymbols(const engine::Value& theme);
};
