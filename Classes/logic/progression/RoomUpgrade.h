#pragma once

#include "Classes/logic/progression/ProgressionConfig.h"

// What buying a room upgrade changes and what the upgrade offer shows.
// Pure, no engine; any thread.
class RoomUpgrade {
 public:
  // The changes of one bought upgrade from `starLevelBefore`.
  struct Effects {
    int newStarLevel = 0;
    int group25Set = 1;             // achievement "group25" set to this
    int group26Add = 0;             // added to "group26" (1 for the upgrade from star level 4)
    double jackpotBonus = 0.0;      // added to the room's jackpot (only while it is armed)
    bool queueUpgradeAction = false;  // "ROOM__UPGRADE_BY_IAP" reported (bought in the lobby)
  };

  // What the upgrade offer shows: the jackpot coins, the bonus-pool percentage as a whole
  // number for "+%d%%" and the free spins.
  struct Offer {
    int jackpotCoins = 0;
    int bonusPoolPercent = 0;
    int freeSpins = 0;
  };

  static Effects upgrade(int starLevelBefore, bool jackpotArmed, bool boughtInLobby, const ProgressionConfig& config);
  static Offer offer(const ProgressionConfig& config);
};
