#include "Classes/logic/progression/RoomProgression.h"

#include <algorithm>
#include <cstddef>

std::optional<ProgressionConfig::Room> RoomProgression::roomUnlockedByLevelUp(
    int level, const ProgressionConfig& config, const std::vector<std::string>& statuses) {
  for (std::size_t i = 0; i < config.rooms.size(); ++i) {
    const ProgressionConfig::Room& room = config.rooms[i];
    const std::string status = i < statuses.size() ? statuses[i] : std::string();
    if (room.levelRequired == level && !isUnlocked(status)) return room;
  }
  return std::nullopt;
}

float RoomProgression::roomCap(int starLevel, const ProgressionConfig& config) {
  float cap = 0.0f;
  for (int i = 0; i <= starLevel && i < static_cast<int>(config.gameRoomStarLevel.size()); ++i)
    cap += config.gameRoomStarLevel[static_cast<std::size_t>(i)];
  return cap;
}

float RoomProgression::progressInStarLevel(float roomExperience, int starLevel, const ProgressionConfig& config) {
  float remainder = roomExperience;
  for (int i = 0; i < starLevel && i < static_cast<int>(config.gameRoomStarLevel.size()); ++i) {
    const float need = config.gameRoomStarLevel[static_cast<std::size_t>(i)];
    if (remainder >= need) remainder -= need;
  }
  return remainder;
}

float RoomProgression::progressPercentage(float roomExperience, int starLevel, const ProgressionConfig& config) {
  if (starLevel >= kFullBarStarLevel || starLevel < 0 ||
      starLevel >= static_cast<int>(config.gameRoomStarLevel.size()))
    return 100.0f;
  const float need = config.gameRoomStarLevel[static_cast<std::size_t>(starLevel)];
  if (need <= 0.0f) return 100.0f;
  return std::min(100.0f, progressInStarLevel(roomExperience, starLevel, config) / need * 100.0f);
}

float RoomProgression::advanceBar(float barExperience, float totalBet, int starLevel,
                                  const ProgressionConfig& config) {
  if (starLevel < 0 || starLevel >= static_cast<int>(config.gameRoomStarLevel.size())) return barExperience;
  const float need = config.gameRoomStarLevel[static_cast<std::size_t>(starLevel)];
  return std::min(barExperience + totalBet, need);
}

float RoomProgression::addRoomExperience(float roomExperience, float amount, int starLevel,
                                         const std::string& status, const ProgressionConfig& config) {
  if (status == kUpgradeable || isFullyUpgraded(starLevel, config)) return roomExperience;
  return std::min(roomExperience + amount, roomCap(starLevel, config));
}
