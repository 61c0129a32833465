/*
 * Keeps odds for ids 0 to 127 in flat arrays and all others in a map, the first entry for an id
 * winning in both.
 */
#include "Classes/logic/PayTable.h"

#include <algorithm>
#include <utility>

int PayTable::sparseOdds(int symbolId, int run) const {
  auto it = sparse_.find(symbolId);
  return it == sparse_.end() ? 0 : it->second[run - kMinRun];
}

bool PayTable::addSymbol(int symbolId, const RunOdds& odds) {
  // As unsigned, a negative id becomes huge (-1 is 4294967295), so one comparison sends negatives
  // and ids from 128 up to the map.
  if (static_cast<unsigned>(symbolId) < static_cast<unsigned>(kDirectIds)) {
    if (directSet_.test(symbolId)) return false;
    directSet_.set(symbolId);
    direct_[symbolId] = odds;
    for (std::size_t i = 0; i < odds.size(); ++i) directPaid_[symbolId][i] = static_cast<float>(std::max(odds[i], 0));
    return true;
  }
  return sparse_.emplace(symbolId, odds).second;
}

void PayTable::setScatterFreeSpins(std::vector<int> freeSpinsByCount) {
  scatterFreeSpins_ = std::move(freeSpinsByCount);
}

int PayTable::scatterFreeSpins(int index) const {
  if (index < 0 || scatterFreeSpins_.empty()) return 0;
  // With {5, 10, 20}, index 4 reads 20.
  if (static_cast<unsigned>(index) >= scatterFreeSpins_.size()) return scatterFreeSpins_.back();
  return scatterFreeSpins_[index];
}
