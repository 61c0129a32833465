#pragma once

#include <cstddef>

#include "Classes/logic/LineState.h"
#include "Classes/logic/evaluation/LineRuns.h"

// Writes the walked runs of a block into the bet lines' states, a whole line in two stores:
// `wonPos` (the won cells' codes, SymbolId::None outside the run), `isFourInRow`,
// `isFiveInRow`, and `isJackpot` and `isBonusMiniGame` cleared; `isWild` is left as it is.
// Codes are written as they are: a caller with large codes in the window decodes them after.
class LineStateWriter {
 public:
  // Also answers whether the lines were lines 1 to `count` in order, read on the way (a
  // caller that walked the standard lines on trust walks again with a table of its own).
  static bool write(const LineRuns& runs, LineState* const* lines, std::size_t count);
};
