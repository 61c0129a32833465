#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <unordered_map>
#include <vector>

// The numbers payline evaluation needs from the game configuration: the odds of a run of
// 2 to 5 of each symbol ("winOdds2" ... "winOdds5" of its "symbolConfigs" entry) and the
// free spins granted for 3, 4, 5 ... scatters ("InGameScatterFreeSpin").
//
// Filled once per loaded configuration by the engine side (GameConfigs::getPayTable) or by
// a tool; read-only afterwards, so it may be shared between threads.
class PayTable {
 public:
  static constexpr int kMinRun = 2;
  static constexpr int kMaxRun = 5;
  // Ids below this are held in one flat array (every shipped id is); others in a map.
  static constexpr int kDirectIds = 128;

  using RunOdds = std::array<int, kMaxRun - kMinRun + 1>;  // runs 2, 3, 4, 5

  // Stores the raw odds of `symbolId`. The first call for a symbol wins (returns true),
  // matching the configuration rule that the first "symbolConfigs" entry with a key is
  // the one read.
  bool addSymbol(int symbolId, const RunOdds& odds);
  // The stored odds, 0 for a symbol or run never stored.
  int odds(int symbolId, int run) const {
    if (run < kMinRun || run > kMaxRun) return 0;
    if (static_cast<unsigned>(symbolId) < static_cast<unsigned>(kDirectIds)) return direct_[symbolId][run - kMinRun];
    return sparseOdds(symbolId, run);
  }
  // The raw odds of an id in 0 to kDirectIds - 1 (all zero when never stored), for a
  // caller that has checked the range itself: the evaluator reads them for every paying line.
  const RunOdds& directOdds(int smallId) const { return direct_[smallId]; }
  // The same as paid: a value below 1 counts as 0, as the float a payout adds.
  const std::array<float, RunOdds{}.size()>& directPaidOdds(int smallId) const { return directPaid_[smallId]; }

  void setScatterFreeSpins(std::vector<int> freeSpinsByCount);
  // Free spins for (index + 3) scatters: 0 for a negative index or an empty list; an
  // index past the end reads the last entry.
  int scatterFreeSpins(int index) const;

 private:
  int sparseOdds(int symbolId, int run) const;

  std::array<RunOdds, kDirectIds> direct_{};
  std::array<std::array<float, RunOdds{}.size()>, kDirectIds> directPaid_{};
  std::bitset<kDirectIds> directSet_;
  // Large or negative keys of a hand-edited file.
  std::unordered_map<int, RunOdds> sparse_;
  std::vector<int> scatterFreeSpins_;
};
