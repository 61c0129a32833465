#pragma once

#include <cstdint>

#include "Classes/logic/ReelWindow.h"

// What the run walk tells of one block of up to 32 bet lines, one lane per line.
struct LineRuns {
  static constexpr int kLanes = 32;
  // Codes the walk leaves in `symbol` when no regular symbol names the line.
  static constexpr std::uint8_t kOnlySubstitutes = 0xFF;
  static constexpr std::uint8_t kBrokenBySpecial = 1;

  alignas(32) std::uint8_t symbol[kLanes];  // the line symbol's window code, or one of the two above
  alignas(32) std::uint8_t run[kLanes];
  // Filled only when asked for: the window code of each cell inside the run, 0 outside.
  alignas(32) std::uint8_t won[kWindowReels][kLanes];
  std::uint32_t reach[kWindowReels];  // per reel, a bit per lane whose run covers it
  std::uint32_t paying;               // lanes with a run of two or more of a regular symbol
};
