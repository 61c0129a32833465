/*
 * Copies a room's property list into a settings value, turning keys numbered from 1 into entries
 * counted from 0; forRoom only chooses the reader and load does the work.
 */
#include "Classes/minigame/MiniGameSettingsLoader.h"

#include <string>

#include "libs/GameUtils/include/GameConfigs.h"

MiniGameSettings MiniGameSettingsLoader::load(const GameUtils::PlistReader& reader) {
  MiniGameSettings s;
  s.gameType = reader.getInteger("gameType");
  for (int level = 1; level <= MiniGameSettings::kLevels; ++level)
    s.scores[static_cast<std::size_t>(level - 1)] = reader.getInteger("resultLevel" + std::to_string(level) + "Score");
  // The first gap ends the list: with rounds 1, 2 and 4 present, only two entries are stored.
  for (int round = 1; round <= kMaxRounds; ++round) {
    const std::string key = "resultRound" + std::to_string(round);
    if (reader.getDictionary(key) == nullptr) break;
    std::array<int, 5> chances{};
    // Chances are read for levels 2 to 6 only and land at 0 to 4, so "level2Result" is chances[0].
    // Level 1 has no chance key.
    for (int level = 2; level <= 6; ++level)
      chances[static_cast<std::size_t>(level - 2)] = reader.getInteger(key, "level" + std::to_string(level) + "Result");
    s.rounds.push_back(chances);
  }
  s.isHideAfterSelect = reader.getBool("isHideAfterSelect");
  s.isHideAfterStartAnimation = reader.getBool("isHideAfterStartAnimation");
  s.numberOfItems = reader.getInteger("numberOfItems");
  s.isHideResultAnimation = reader.getBool("isHideResultAnimation");
  s.maxRound = reader.getInteger("maxRound");
  s.additionImageCount = reader.getInteger("additionImageCount");
  return s;
}

MiniGameSettings MiniGameSettingsLoader::forRoom(int roomId) {
  return load(GameUtils::GameConfigs::getInstance(roomId)->getResourceReader());
}
