#pragma once

#include "Classes/logic/wheel/BonusWheelSettings.h"
#include "engine/base/Value.h"

// Reads "bonusWheelConfigs" of the game configuration into BonusWheelSettings. Entries that
// are not dictionaries are skipped; missing numbers read 0. Stateless; the process-wide
// configuration is read on the main thread.
class BonusWheelSettingsLoader {
 public:
  static BonusWheelSettings load(const engine::ValueMap* configs);
  // The shipped game configuration's wheel.
  static BonusWheelSettings fromGameConfig();
};
