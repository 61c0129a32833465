/*
 * Finds the room a new level opens and turns room experience into a star bar:
 * progressInStarLevel() gives the part inside the current star level, advanceBar() adds a bet to
 * such a value and barPercentage() scales it.
 */
#include "Classes/logic/progression/RoomProgression.h"

#include <algorithm>
#include <cstddef>

std::optional<ProgressionConfig::Room> RoomProgression::roomUnlockedByLevelUp(
    int level, const ProgressionConfig& config, const std::vector<std::string>& statuses) {
  for (std::size_t i = 0; i < config.rooms.size(); ++i) {
    const ProgressionConfig::Room& room = config.rooms[i];
    const std::string status = i < statuses.size() ? statuses[i] : std::string();
    // The level must match exactly, so a room required at a lower level is not reported; the first
    // match in configuration order wins.
    if (room.levelRequired == level && !isUnlocked(status)) return room;
  }
  return std::nullopt;
}

double RoomProgression::progressInStarLevel(double roomExperience, int starLevel, const ProgressionConfig& config) {
  double remainder = roomExperience;
  for (int i = 0; i < starLevel && i < static_cast<int>(config.gameRoomStarLevel.size()); ++i) {
    const double need = config.gameRoomStarLevel[static_cast<std::size_t>(i)];
    // With needs 100 and 200, 350 at star level 2 leaves 50; a need larger than the remainder is
    // passed over.
    if (remainder >= need) remainder -= need;
  }
  return remainder;
}

double RoomProgression::barPercentage(double barExperience, int starLevel, const ProgressionConfig& config) {
  if (starLevel >= kFullBarStarLevel || starLevel < 0 ||
      starLevel >= static_cast<int>(config.gameRoomStarLevel.size()))
    return 100.0;
  const double need = config.gameRoomStarLevel[static_cast<std::size_t>(starLevel)];
  // Avoids dividing by zero.
  if (need <= 0.0) return 100.0;
  return std::min(100.0, barExperience / need * 100.0);
}

double RoomProgression::advanceBar(double barExperience, double totalBet, int starLevel,
                                  const ProgressionConfig& config) {
  if (starLevel < 0 || starLevel >= static_cast<int>(config.gameRoomStarLevel.size())) return barExperience;
  const double need = config.gameRoomStarLevel[static_cast<std::size_t>(starLevel)];
  // Stops at the full bar: 90 plus a bet of 20 against a need of 100 gives 100, and the excess is
  // dropped.
  return std::min(barExperience + totalBet, need);
}
