#pragma once

#include <array>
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

  using RunOdds = std::array<int, kMaxRun - kMinRun + 1>;  // runs 2, 3, 4, 5

  // Stores the raw odds of `symbolId`. The first call for a symbol wins (returns true),
  // matching the configuration rule that the first "symbolConfigs" entry with a key is
  // the one read.
  bool addSymbol(int symbolId, const RunOdds& odds);
  // The stored odds, 0 for a symbol or run never stored. Inline: the evaluator asks for
  // every line that runs.
  int odds(int symbolId, int run) const {
    if (run < kMinRun || run > kMaxRun) return 0;
    if (symbolId >= 0 && static_cast<std::size_t>(symbolId) < dense_.size()) return dense_[symbolId].odds[run - kMinRun];
    if (symbolId >= 0 && symbolId < kDenseLimit) return 0;
    const Entry* e = find(symbolId);
    return e ? e->odds[run - kMinRun] : 0;
  }

  void setScatterFreeSpins(std::vector<int> freeSpinsByCount);
  // Free spins for (index + 3) scatters: 0 for a negative index or an empty list; an
  // index past the end reads the last entry.
  int scatterFreeSpins(int index) const;

 private:
  struct Entry {
    RunOdds odds{};
    bool set = false;
  };
  // Symbol ids are small; very large or negative keys of a hand-edited file go to the map.
  static constexpr int kDenseLimit = 1024;

  const Entry* find(int symbolId) const;
  Entry& slot(int symbolId);

  std::vector<Entry> dense_;
  std::unordered_map<int, Entry> sparse_;
  std::vector<int> scatterFreeSpins_;
};
