#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "Classes/logic/ReelWindow.h"
#include "Classes/logic/SymbolId.h"

// Everything one window evaluation yields apart from the per-line states. The game's
// `GameResult` is built from it; tools and tests read it directly.
struct SpinOutcome {
  float payout = 0.0f;  // odds: multiples of the coins bet per line
  int freeSpins = 0;
  // SymbolId::None everywhere except cells holding a bonus-pool symbol (3 to 7).
  ReelWindow bonusPool = emptyPool();
  int bonusPoolSymbolId = 0;
  bool hasTreasureChest = false;
  bool hasJackpotWin = false;
  bool hasJackpotTrigger = false;
  bool hasBonusMiniGame = false;
  bool hasBonusPool = false;
  bool hasScatter = false;
  bool hasFourInRow = false;
  bool hasFiveInRow = false;
  bool hasNoSpecialWin = false;
  // Indexes into the evaluated bet lines, in result order: jackpot lines, then mini-game
  // lines, then paying lines, each group in bet order. An index may appear twice. Left
  // empty by the totals-only evaluation.
  std::vector<std::size_t> lineOrder;
  std::size_t winningLines = 0;  // entries of lineOrder, also counted without it

  static constexpr ReelWindow emptyPool() {
    ReelWindow w{};
    for (auto& row : w)
      for (int& cell : row) cell = SymbolId::None;
    return w;
  }

  bool hasWinningLine() const { return winningLines > 0; }
  // Back to a fresh outcome, keeping lineOrder's storage (the simulator evaluates millions).
  // Field by field: keep in step with the members above.
  void reset() {
    payout = 0.0f;
    freeSpins = 0;
    bonusPool = emptyPool();
    bonusPoolSymbolId = 0;
    hasTreasureChest = hasJackpotWin = hasJackpotTrigger = hasBonusMiniGame = false;
    hasBonusPool = hasScatter = hasFourInRow = hasFiveInRow = hasNoSpecialWin = false;
    lineOrder.clear();
    winningLines = 0;
  }
};
