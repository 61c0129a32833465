/*
 * Turns the wheel's configuration dictionary into a settings value in one pass, keeping whatever
 * could be read: a missing or wrongly typed part leaves a smaller result and the load goes on.
 */
#include "Classes/wheel/BonusWheelSettingsLoader.h"

#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/PlistReader.h"

namespace {

int number(const engine::ValueMap& d, const char* key) {
  auto it = d.find(key);
  return it == d.end() ? 0 : GameUtils::PlistReader::toInteger(it->second);
}

}  // namespace

BonusWheelSettings BonusWheelSettingsLoader::load(const engine::ValueMap* configs) {
  BonusWheelSettings s;
  if (configs == nullptr) return s;
  s.secDuration = number(*configs, "secDuration");
  s.randomNumber = number(*configs, "randomNumber");
  auto items = configs->find("items");
  // The two numbers read above are kept even without a prize list, so a caller must expect
  // settings whose items are empty.
  if (items == configs->end() || !items->second.isArray()) return s;
  for (const engine::Value& entry : items->second.asArray()) {
    if (!entry.isDictionary()) continue;
    const engine::ValueMap& d = entry.asDictionary();
    BonusWheelSettings::Item item;
    item.chance = number(d, "chance");
    item.coins = number(d, "coins");
    // A prize without an index array is still added, with no segments.
    if (auto index = d.find("index"); index != d.end() && index->second.isArray())
      for (const engine::Value& segment : index->second.asArray())
        item.index.push_back(GameUtils::PlistReader::toInteger(segment));
    s.items.push_back(std::move(item));
  }
  return s;
}

BonusWheelSettings BonusWheelSettingsLoader::fromGameConfig() {
  return load(GameUtils::GameConfigs::getInstance()->getBonusWheelArray());
}
