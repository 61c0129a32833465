#pragma once

#include <string>

#include "Classes/logic/PayTable.h"
#include "Classes/logic/generation/ReelSettings.h"
#include "engine/base/Value.h"

// Copies what the reel rules and the evaluator need out of the loaded game configuration
// ("configs/default.plist": "symbolConfigs", "defaultWinChance", "InGameScatterFreeSpin")
// and a room theme ("numberOfSymbols"), so the rules stay free of configuration readers.
// Used by the reel frame at room entry, the simulator and the generate tool; stateless,
// any thread.
class ReelConfigLoader {
 public:
  static ReelSettings reelSettings(const engine::Value& config);
  static PayTable payTable(const engine::Value& config);
  // The theme's "numberOfSymbols"; 0 when it has none.
  static int numberOfSymbols(const engine::Value& theme);
};
