#pragma once

#include <cstdint>

#include "Classes/logic/evaluation/LaneTable.h"
#include "Classes/logic/evaluation/LineRuns.h"

// The line runs of a window for a block of up to 32 bet lines at once. Two builds of one
// walk: a portable one over 16-lane vectors (SSE2 on x86) and, where the processor has it,
// an AVX2 one over a single 32-lane vector with byte shuffles for the cells. Both give the
// same LineRuns for every input.
class LineWalk {
 public:
  // Walks the lines of `table` in the lanes of `active` over the window's byte codes
  // (CodedWindow::codes). `wonCells` fills LineRuns::won.
  using Walk = void (*)(const std::uint8_t* windowCodes, bool jackpotTriggered, const LaneTable& table,
                        const std::uint8_t* active, bool wonCells, LineRuns& out);

  static void portable(const std::uint8_t* windowCodes, bool jackpotTriggered, const LaneTable& table,
                       const std::uint8_t* active, bool wonCells, LineRuns& out);
  // Only where wideSupported().
  static void wide(const std::uint8_t* windowCodes, bool jackpotTriggered, const LaneTable& table,
                   const std::uint8_t* active, bool wonCells, LineRuns& out);
  static bool wideSupported();
  // The AVX2 build where the processor has AVX2, else the portable one.
  static Walk best() { return wideSupported() ? &wide : &portable; }
};
