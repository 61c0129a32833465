#include "Classes/logic/PayTable.h"

#include <utility>

const PayTable::Entry* PayTable::find(int symbolId) const {
  if (symbolId >= 0 && symbolId < kDenseLimit) {
    return static_cast<std::size_t>(symbolId) < dense_.size() ? &dense_[symbolId] : nullptr;
  }
  auto it = sparse_.find(symbolId);
  return it == sparse_.end() ? nullptr : &it->second;
}

PayTable::Entry& PayTable::slot(int symbolId) {
  if (symbolId >= 0 && symbolId < kDenseLimit) {
    if (static_cast<std::size_t>(symbolId) >= dense_.size()) dense_.resize(symbolId + 1);
    return dense_[symbolId];
  }
  return sparse_[symbolId];
}

bool PayTable::addSymbol(int symbolId, const RunOdds& odds) {
  Entry& e = slot(symbolId);
  if (e.set) return false;
  e.set = true;
  e.odds = odds;
  return true;
}

void PayTable::setScatterFreeSpins(std::vector<int> freeSpinsByCount) {
  scatterFreeSpins_ = std::move(freeSpinsByCount);
}

int PayTable::scatterFreeSpins(int index) const {
  if (index < 0 || scatterFreeSpins_.empty()) return 0;
  if (static_cast<std::size_t>(index) >= scatterFreeSpins_.size()) return scatterFreeSpins_.back();
  return scatterFreeSpins_[index];
}
