#pragma once

#include <array>
#include <string>
#include <vector>

// The configuration values reel generation reads, copied out of the game configuration
// ("symbolConfigs" weights, "defaultWinChance") so the rules need no configuration
// reader. Built by the engine-side loader or by tests; read-only while generating.
struct ReelSettings {
  static constexpr int kAppearances = 5;    // weight of the 1st .. 5th-or-later appearance
  static constexpr int kWinChanceCases = 14;

  // Weights per symbol id: weights[id][min(count, 4)]. An id without a "symbolConfigs"
  // entry weighs 0 (it has no element here, or all zeros).
  std::vector<std::array<int, kAppearances>> weights;
  // Number of "symbolConfigs" entries (N): regular ids 11 to N feed the fixed results.
  int symbolEntryCount = 0;
  // Multiplier per win-chance case 0 to 13; a missing entry reads 0 as every missing
  // configuration value does.
  std::vector<float> winChance;
  std::vector<bool> present;  // ids stored by addSymbol

  int weight(int symbolId, int appearance) const;
  float winChanceByCase(int winCase) const;
  // Stores the weights of `symbolId`; the first entry with a key is the one read, as
  // everywhere in the configuration, so a later duplicate is ignored (returns false).
  bool addSymbol(int symbolId, const std::array<int, kAppearances>& w);

  // Empty when a generation with `numberOfSymbols` can always draw; otherwise a message
  // naming the first problem (the simulator refuses such configurations).
  std::string validate(int numberOfSymbols) const;
};
