#include "Classes/logic/generation/ReelSettings.h"

#include <algorithm>

#include "Classes/logic/SymbolId.h"

int ReelSettings::weight(int symbolId, int appearance) const {
  if (symbolId < 0 || symbolId >= static_cast<int>(weights.size())) return 0;
  return weights[symbolId][std::clamp(appearance, 0, kAppearances - 1)];
}

float ReelSettings::winChanceByCase(int winCase) const {
  if (winCase < 0 || winCase >= static_cast<int>(winChance.size())) return 0.0f;
  return winChance[winCase];
}

bool ReelSettings::addSymbol(int symbolId, const std::array<int, kAppearances>& w) {
  if (symbolId < 0) return false;
  if (symbolId >= static_cast<int>(weights.size())) weights.resize(symbolId + 1, {0, 0, 0, 0, 0});
  if (symbolId >= static_cast<int>(present.size())) present.resize(symbolId + 1, false);
  if (present[symbolId]) return false;
  present[symbolId] = true;
  weights[symbolId] = w;
  return true;
}

std::string ReelSettings::validate(int numberOfSymbols) const {
  if (numberOfSymbols < SymbolId::FirstRegular)
    return "numberOfSymbols is " + std::to_string(numberOfSymbols) +
           "; the draw needs ids 1 to at least 11";
  if (symbolEntryCount <= 10)
    return "symbolConfigs has " + std::to_string(symbolEntryCount) +
           " entries; fixed results need at least 11";
  if (static_cast<int>(winChance.size()) < kWinChanceCases)
    return "defaultWinChance has " + std::to_string(winChance.size()) +
           " entries; the win-chance cases need 14";
  for (const auto& row : weights)
    for (int w : row)
      if (w < 0) return "symbolConfigs holds a negative weight";
  // The first cell of a window can draw the jackpot symbol, the bonus-pool class and
  // ids 8 and up at their first appearance; with all of them at 0 no spin can be drawn.
  // (Later draws can still meet a zero total under unlucky counts; the generator reports
  // that as a fault.)
  long long first = weight(SymbolId::Jackpot, 0) + weight(SymbolId::BonusPoolFirst, 0);
  for (int id = SymbolId::MiniGame; id <= numberOfSymbols; ++id) first += weight(id, 0);
  if (first <= 0) return "no symbol has a positive weight for its first appearance";
  return {};
}
