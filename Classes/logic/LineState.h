#pragma once

#include <array>

#include "Classes/logic/ReelWindow.h"
#include "Classes/logic/SymbolId.h"

// What one evaluation says about one bet line. The game's reference-counted `Line` holds
// one of these; tools and tests use it directly.
//
// The fields the evaluator writes stand together (`wonPos`, then the four flags), so a
// line's whole state is two vector stores; `isWild` comes after them and is left alone.
struct LineState {
  int lineId = 1;
  // Per reel: the symbol id of each cell of the winning run, SymbolId::None elsewhere.
  std::array<int, kWindowReels> wonPos{SymbolId::None, SymbolId::None, SymbolId::None,
                                       SymbolId::None, SymbolId::None};
  bool isJackpot = false;
  bool isBonusMiniGame = false;
  bool isFourInRow = false;
  bool isFiveInRow = false;
  bool isWild = false;  // carried for the display; the evaluator never sets it
};
