#pragma once

#include <array>

#include "Classes/logic/ReelWindow.h"
#include "Classes/logic/generation/ReelStrip.h"

// What one reel generation produced: the win-chance case, the window (after fixed
// results) and the ten strip cells of every reel. Plain data, owned by the generator
// until the next generation overwrites it.
struct GenerationOutcome {
  int winCase = -1;
  float multiplier = 1.0f;
  // Reel-major: cell (reel, row) is window[reel * 3 + row]; row 0 lowest.
  std::array<int, kWindowReels * kWindowRows> window{};
  // strips[reel][ReelStrip::index(position)] for positions -1 to 8, and the id placed
  // just before each cell in the same reel (-1 for the first).
  std::array<std::array<int, ReelStrip::kCells>, kWindowReels> strips{};
  std::array<std::array<int, ReelStrip::kCells>, kWindowReels> stripPrevious{};
  // A draw met a zero total weight (a configuration fault); it answered the highest id.
  bool weightFault = false;

  int cell(int reel, int row) const { return window[reel * kWindowRows + row]; }
  int& cell(int reel, int row) { return window[reel * kWindowRows + row]; }

  // The evaluator's row-major form of the window.
  ReelWindow rowMajor() const {
    ReelWindow w;
#pragma GCC unroll 15
    for (int i = 0; i < kWindowRows * kWindowReels; ++i)
      w[i / kWindowReels][i % kWindowReels] = window[(i % kWindowReels) * kWindowRows + i / kWindowReels];
    return w;
  }
};
