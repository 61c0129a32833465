#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Classes/logic/progression/ProgressionConfig.h"

// Rooms: which rooms a level unlocks, the room experience cap of each star level and what
// the room progress bar shows. Statuses are the profile's: "ROOM__ACTIVE" and
// "ROOM__UPGRADEABLE" are playable, anything else (empty included) is locked.
// Pure, no engine; any thread.
class RoomProgression {
 public:
  static constexpr const char* kActive = "ROOM__ACTIVE";
  static constexpr const char* kUpgradeable = "ROOM__UPGRADEABLE";
  static constexpr const char* kUnlockByLevel = "ROOM__UNLOCK_BY_LEVEL";
  static constexpr const char* kUnlockByPurchase = "ROOM__UNLOCK_BY_IAP";
  static constexpr const char* kUpgradeByPurchase = "ROOM__UPGRADE_BY_IAP";
  // From this star level on the bar is full.
  static constexpr int kFullBarStarLevel = 5;

  static bool isUnlocked(const std::string& status) { return status == kActive || status == kUpgradeable; }

  // The room a level-up to `level` unlocks: the first room, in configuration order, that
  // requires exactly that level and is still locked. Only one room per level-up.
  // `statuses[i]` is the status of `config.rooms[i]` (missing entries count as locked).
  static std::optional<ProgressionConfig::Room> roomUnlockedByLevelUp(int level, const ProgressionConfig& config,
                                                                      const std::vector<std::string>& statuses);
  // The lobby's catch-up: a locked room whose required level the player has reached.
  static bool isUnlockedInLobby(int levelRequired, const std::string& status, int playerLevel) {
    return !isUnlocked(status) && levelRequired <= playerLevel;
  }

  // The part of the room experience inside the current star level (the completed levels'
  // requirements taken off while the remainder covers them).
  static double progressInStarLevel(double roomExperience, int starLevel, const ProgressionConfig& config);
  // The room bar in percent: the bar's experience (the progress inside the star level) /
  // the star level's requirement × 100, at most 100; 100 from star level 5 on (and at a
  // level without a requirement).
  static double barPercentage(double barExperience, int starLevel, const ProgressionConfig& config);
  // The bar after a spin: it advances by the total bet and stops at the star level's
  // requirement.
  static double advanceBar(double barExperience, double totalBet, int starLevel, const ProgressionConfig& config);
};
