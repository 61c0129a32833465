#include "Classes/game/ReelConfigLoader.h"

ReelSettings ReelConfigLoader::reelSettings(const engine::Value& config) {
  ReelSettings settings;
  const engine::ValueVector& symbols = config["symbolConfigs"].asArray();
  for (const engine::Value& entry : symbols) {
    std::array<int, ReelSettings::kAppearances> w{};
    const engine::Value& weights = entry["weight"];
    for (int a = 0; a < ReelSettings::kAppearances; ++a) w[a] = weights.at(a).asInt();
    settings.addSymbol(entry["key"].asInt(), w);
  }
  settings.symbolEntryCount = static_cast<int>(symbols.size());
  for (const engine::Value& m : config["defaultWinChance"].asArray())
    settings.winChance.push_back(m.asFloat());
  return settings;
}

PayTable ReelConfigLoader::payTable(const engine::Value& config) {
  PayTable table;
  for (const engine::Value& entry : config["symbolConfigs"].asArray()) {
    table.addSymbol(entry["key"].asInt(), {entry["winOdds2"].asInt(), entry["winOdds3"].asInt(),
                                           entry["winOdds4"].asInt(), entry["winOdds5"].asInt()});
  }
  std::vector<int> freeSpins;
  for (const engine::Value& n : config["InGameScatterFreeSpin"].asArray()) freeSpins.push_back(n.asInt());
  table.setScatterFreeSpins(std::move(freeSpins));
  return table;
}

int ReelConfigLoader::numberOfSymbols(const engine::Value& theme) {
  return theme["numberOfSymbols"].asInt();
}
