/*
 * Fills one ProgressionConfig from two kinds of source: arrays read by key through the resource
 * reader, and values from the getters of GameConfigs. The result holds its own numbers, so it has
 * to be loaded again to pick up a changed configuration.
 */
#include "Classes/progression/ProgressionConfigLoader.h"

#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/PlistReader.h"
#include "libs/GameUtils/include/ResourceType.h"

namespace {

// A null list gives an empty vector. Otherwise each entry gives one number in the same place, so
// 10, 20, 50 keeps 20 at index 1.
std::vector<double> numbers(const engine::ValueVector* list) {
  std::vector<double> out;
  if (list == nullptr) return out;
  out.reserve(list->size());
  for (const engine::Value& v : *list) out.push_back(GameUtils::PlistReader::toDouble(v));
  return out;
}

}  // namespace

ProgressionConfig ProgressionConfigLoader::load(const GameUtils::GameConfigs& configs) {
  const GameUtils::PlistReader& reader = configs.getResourceReader();
  ProgressionConfig c;
  c.levelTotalExp = numbers(reader.getArray("levelTotalExp"));
  c.defaultUserLevelMax = configs.getDefaultUserLevelMax();
  c.betCoins = numbers(reader.getArray("betCoins"));
  c.gameRoomStarLevel = numbers(configs.getRoomLevelArray());
  c.upgradeExtraJackpotCoins = configs.getDefaultUpgradeExtraBonusJackpotCoins();
  c.upgradeExtraBonusPoolPercentage = configs.getDefaultUpgradeExtraBonusBonusPoolPercentage();
  c.upgradeExtraFreeSpinAmount = configs.getDefaultUpgradeExtraBonusFreeSpinAmount();
  if (const engine::ValueVector* rooms = configs.getGameRoomArray()) {
    for (const engine::Value& v : *rooms) {
      // An entry that is not a dictionary is left out and later rooms move up, so a room is known
      // by its id, not by its position in the configuration.
      if (!v.isDictionary()) continue;
      const engine::ValueMap& d = v.asDictionary();
      c.rooms.push_back({GameUtils::ResourceType::intOf(&d, "gameRoomId"),
                         GameUtils::ResourceType::intOf(&d, "levelRequired"),
                         GameUtils::ResourceType::stringOf(&d, "imgKey")});
    }
  }
  return c;
}

ProgressionConfig ProgressionConfigLoader::load() { return load(*GameUtils::GameConfigs::getInstance()); }
