#include "Classes/game/ReelConfigLoader.h"

#include "Classes/logic/generation/ReelGenerator.h"

ReelSettings ReelConfigLoader::reelSettings(const GameUtils::GameConfigs& config) {
  ReelSettings settings;
  // The accessor answers the first entry with an id and 0 for ids without one, which is
  // how the draw weighs them; ids past the generator's table never take part.
  for (int id = 0; id <= ReelGenerator::kMaxSymbolId; ++id) {
    std::array<int, ReelSettings::kAppearances> w{};
    for (int a = 0; a < ReelSettings::kAppearances; ++a) w[a] = config.getSymbolWeightOfNthAppearance(id, a);
    settings.addSymbol(id, w);
  }
  const engine::ValueVector* entries = config.getSymbolWeightArray();
  settings.symbolEntryCount = entries ? static_cast<int>(entries->size()) : 0;
  const engine::ValueVector* chances = config.getDefaultWinChance();
  const int cases = chances ? static_cast<int>(chances->size()) : 0;
  for (int c = 0; c < cases; ++c) settings.winChance.push_back(config.getDefaultWinChanceByCase(c));
  return settings;
}

int ReelConfigLoader::numberOfSymbols(const engine::Value& theme) {
  return theme["numberOfSymbols"].asInt();
}
