#pragma once

#include <cstdint>

#include "Classes/logic/evaluation/LaneTable.h"
#include "Classes/logic/evaluation/LineRuns.h"

// The line runs of a window for a block of up to 32 bet lines at once. Two builds of one
// walk: a portable one over 16-lane vectors (SSE2 on x86) and, where the processor has it,
// an AVX2 one over a single 32-lane vector with byte shuffles for the cells. Both give the
// same LineRuns for every input; `walk` takes the AVX2 one when the processor allows.
class LineWalk {
 public:
  // The window's cells as the walk reads them, from the coded window (CodedWindow::codes).
  struct Cells {
    // Regular symbols and the substitutes keep their codes; every other symbol (including
    // the jackpot symbol while the room's jackpot is triggered) is 0: it ends a run.
    alignas(16) std::uint8_t code[16];
    alignas(16) std::uint8_t substitute[16];  // all-ones for the cells that substitute
  };
  static void prepare(const std::uint8_t* windowCodes, bool jackpotTriggered, Cells& out);

  // Walks the lines of `table` in the lanes of `active`; `wonCells` fills LineRuns::won.
  static void walk(const Cells& cells, const LaneTable& table, const std::uint8_t* active, bool wonCells,
                   LineRuns& out);

  static void portable(const Cells& cells, const LaneTable& table, const std::uint8_t* active, bool wonCells,
                       LineRuns& out);
  // Only where wideSupported().
  static void wide(const Cells& cells, const LaneTable& table, const std::uint8_t* active, bool wonCells,
                   LineRuns& out);
  static bool wideSupported();
};
