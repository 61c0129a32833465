/*
 * Builds one SimConfig from property-list files and answers lookups on it. The load first checks
 * that the file parses as a dictionary, then takes values through GameConfigs and ReelConfigLoader
 * and flattens those that vary by level or room into vectors. The lookups read only these vectors
 * and give 0 outside their range, so no file is touched once loading is done.
 */
#include "tools/lumora-sim/sim/SimConfig.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Classes/game/ReelConfigLoader.h"
#include "engine/base/PropertyList.h"
#include "libs/GameUtils/include/GameConfigs.h"

namespace {

// The error_code overloads turn a bad path into nullopt instead of an exception, the same answer
// as for a file whose top value is not a dictionary.
std::optional<engine::Value> loadDictionary(const std::string& path) {
  std::error_code ec;
  const std::string full = std::filesystem::absolute(path, ec).string();
  if (ec || !std::filesystem::is_regular_file(full, ec)) return std::nullopt;
  auto value = engine::PropertyList::loadFile(full);
  if (!value || !value->isDictionary()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<SimConfig> SimConfig::load(const std::string& configPath, const std::string& themePath,
                                         std::string& error) {
  // GameConfigs answers defaults for a missing file; the tool wants to say so instead.
  if (!loadDictionary(configPath)) {
    error = "cannot read the configuration " + configPath;
    return std::nullopt;
  }
  std::error_code ec;
  const auto config = GameUtils::GameConfigs::createWithFile(std::filesystem::absolute(configPath, ec).string());
  if (!config) {
    error = "cannot read the configuration " + configPath;
    return std::nullopt;
  }
  SimConfig c;
  c.reels = ReelConfigLoader::reelSettings(*config);
  c.payTable = config->getPayTable();
  if (!themePath.empty()) {
    auto theme = loadDictionary(themePath);
    if (!theme) {
      error = "cannot read the theme " + themePath;
      return std::nullopt;
    }
    c.themeSymbols = ReelConfigLoader::numberOfSymbols(*theme);
  }
  c.defaultUserLevel = config->getDefaultUserLevel();
  c.defaultUserLevelMax = config->getDefaultUserLevelMax();
  c.defaultUserCoin = static_cast<float>(config->getDefaultUserCoin());
  c.defaultBetLine = config->getDefaultBetLine();
  c.defaultFixedResultFiveOfAKindMax = config->getDefaultFixedResultFiveOfAKindMax();
  c.bonusTime = config->getInt("bonusTime");
  c.bonusCoinNewbie = config->getDefaultBonusCoinNewbie();
  c.bonusFirstEntrance = config->getBonusFirstEntrance();
  // The tables run one past the top level: a maximum of 50 stores levels 0 to 51. A negative
  // maximum counts as 0.
  const int top = std::max(c.defaultUserLevelMax, 0) + 1;
  for (int level = 0; level <= top; ++level) {
    c.levelTotalExp.push_back(config->getLevelTotalExp(level));
    c.maxBetByLevel.push_back(config->getMaxBetCoinsByUserLevel(level));
  }
  c.firstBetCoins = config->getBetCoins(0);
  if (const engine::ValueVector* rooms = config->getGameRoomArray()) {
    for (const engine::Value& room : *rooms) {
      if (!room.isDictionary()) continue;
      const int id = GameUtils::PlistReader::toInteger(room["gameRoomId"]);
      // Skipping ids outside 1 to 64 keeps id - 1 a valid index and bounds the resize below.
      if (id < 1 || id > 64) continue;
      // Rooms may come in any order: id 3 first grows the vector to three entries, with 0 for
      // rooms 1 and 2 until theirs are read. A repeated id overwrites the earlier level.
      if (static_cast<int>(c.roomLevelRequired.size()) < id) c.roomLevelRequired.resize(id, 0);
      c.roomLevelRequired[id - 1] = GameUtils::PlistReader::toInteger(room["levelRequired"]);
    }
  }
  // Room 1 gets a line bet even when no room was read, so roomLineBet can hold one entry while
  // roomLevelRequired is empty.
  for (int id = 1; id <= std::max<int>(1, static_cast<int>(c.roomLevelRequired.size())); ++id)
    c.roomLineBet.push_back(config->getDefaultRoomLineBet(id));
  return c;
}

double SimConfig::maxBetCoinsByUserLevel(int level) const {
  if (level < 0 || level >= static_cast<int>(maxBetByLevel.size())) return 0.0;
  return maxBetByLevel[level];
}

double SimConfig::levelExp(int level) const {
  if (level < 0 || level >= static_cast<int>(levelTotalExp.size())) return 0.0;
  return levelTotalExp[level];
}

double SimConfig::defaultLineBet(int roomId) const {
  return roomId >= 1 && roomId <= static_cast<int>(roomLineBet.size()) ? roomLineBet[roomId - 1] : 0.0;
}

int SimConfig::levelRequired(int roomId) const {
  return roomId >= 1 && roomId <= static_cast<int>(roomLevelRequired.size()) ? roomLevelRequired[roomId - 1] : 0;
}
