#pragma once

#include <string>
#include <vector>

// The configuration values that level and room progression read, copied out of the game
// configuration by the caller so that the rules need no engine: cumulative experience per
// level ("levelTotalExp", index = level), the highest level, the coin steps ("betCoins"),
// the room experience of each star level ("gameRoomStarLevel", index = star level), the
// three upgrade extras and the rooms ("gameRooms"). A value object; any thread.
struct ProgressionConfig {
  struct Room {
    int gameRoomId = 0;
    int levelRequired = 0;
    std::string imgKey;
  };

  std::vector<double> levelTotalExp;
  int defaultUserLevelMax = 0;
  std::vector<double> betCoins;
  std::vector<double> gameRoomStarLevel;
  int upgradeExtraJackpotCoins = 0;          // "defaultUpgradeExtraBonusJackpotCoins"
  double upgradeExtraBonusPoolPercentage = 0;  // "defaultUpgradeExtraBonusBonusPoolPercentage", a fraction
  int upgradeExtraFreeSpinAmount = 0;         // "defaultUpgradeExtraBonusFreeSpinAmount"
  std::vector<Room> rooms;
};
