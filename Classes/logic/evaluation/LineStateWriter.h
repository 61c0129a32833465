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
  // Writes lanes 0 to `count` - 1 (at most 32), with the build for this processor as
  // LineWalk chooses. Also answers whether the lines were lines 1 to `count` in order, read
  // on the way (a caller that walked the standard lines on trust walks again with a table of
  // its own).
  static bool write(const LineRuns& runs, LineState* const* lines, std::size_t count);
  static bool portable(const LineRuns& runs, LineState* const* lines, std::size_t count);
  // Sixteen lanes a vector (SSE2 on x86), and all 32 in AVX2 vectors; the wide one only
  // where LineWalk::wideSupported().
  static bool wide(const LineRuns& runs, LineState* const* lines, std::size_t count);

  // Where a line's two stores land: wonPos[0..3], then wonPos[4] with the four flags.
  static constexpr std::size_t kHeadOffset = offsetof(LineState, wonPos);
  static constexpr std::size_t kTailOffset = offsetof(LineState, wonPos) + 4 * sizeof(int);
};

static_assert(offsetof(LineState, wonPos) + 5 * sizeof(int) == offsetof(LineState, isJackpot));
static_assert(offsetof(LineState, isBonusMiniGame) == offsetof(LineState, isJackpot) + 1);
static_assert(offsetof(LineState, isFourInRow) == offsetof(LineState, isJackpot) + 2);
static_assert(offsetof(LineState, isFiveInRow) == offsetof(LineState, isJackpot) + 3);
static_assert(offsetof(LineState, isWild) >= offsetof(LineState, isJackpot) + 4);
static_assert(sizeof(bool) == 1);
