#pragma once

#include <array>

#include "Classes/logic/ReelWindow.h"
#include "Classes/logic/SymbolId.h"

// What one evaluation says about one bet line. The game's reference-counted `Line` holds
// one of these; tools and tests use it directly.
struct LineState {
  int lineId = 1;
  bool isJackpot = false;
  bool isBonusMiniGame = false;
  bool isWild = false;  // carried for the display; the evaluator never sets it
  bool isFourInRow = false;
  bool isFiveInRow = false;
  // Per reel: the symbol id of each cell of the winning run, SymbolId::None elsewhere.
  std::array<int, kWindowReels> wonPos{SymbolId::None, SymbolId::None, SymbolId::None,
                                       SymbolId::None, SymbolId::None};
};
