/*
 * Works out, from plain values and the configuration, what one bought upgrade changes and what the
 * offer displays. Both functions only fill a result struct, so applying it is up to the caller.
 */
#include "Classes/logic/progression/RoomUpgrade.h"

#include <cmath>

RoomUpgrade::Effects RoomUpgrade::upgrade(int starLevelBefore, bool jackpotArmed, bool boughtInLobby,
                                          const ProgressionConfig& config) {
  Effects e;
  e.newStarLevel = starLevelBefore + 1;
  // Only the step from star level 4 to 5 adds to the group.
  e.group26Add = starLevelBefore == 4 ? 1 : 0;
  if (jackpotArmed && e.newStarLevel > 0)
    e.jackpotBonus = static_cast<double>(e.newStarLevel) * static_cast<double>(config.upgradeExtraJackpotCoins);
  e.queueUpgradeAction = boughtInLobby;
  return e;
}

RoomUpgrade::Offer RoomUpgrade::offer(const ProgressionConfig& config) {
  Offer o;
  o.jackpotCoins = config.upgradeExtraJackpotCoins;
  // Rounded: a fraction such as 0.29 is 28.999998 in single precision.
  o.bonusPoolPercent = static_cast<int>(std::lround(config.upgradeExtraBonusPoolPercentage * 100.0));
  o.freeSpins = config.upgradeExtraFreeSpinAmount;
  return o;
}
