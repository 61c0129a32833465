#pragma once

#include <cstdint>

#include "Classes/logic/ReelWindow.h"

// Where the lines of one block of up to 32 bet lines pass, lane by lane, in the forms the
// run walk reads: cell indexes for a byte shuffle, row masks for plain vector logic.
struct LaneTable {
  static constexpr int kLanes = 32;
  static constexpr std::uint8_t kNoCell = 0x80;  // a shuffle reads 0 for it

  alignas(32) std::uint8_t cell[kWindowReels][kLanes];  // row * 5 + reel of the lane's cell
  alignas(32) std::uint8_t row0[kWindowReels][kLanes];  // all-ones where the line passes row 0
  alignas(32) std::uint8_t row1[kWindowReels][kLanes];  // ... row 1 (neither: row 2)
  alignas(32) std::uint8_t active[kLanes];              // all-ones for the lanes holding a line
  std::uint32_t through[kWindowRows * kWindowReels];    // per cell: the lanes whose line passes it

  // No lines.
  LaneTable();
  // Puts line `lineId` (1 to 30; another id reads line 1, as Payline::rows does) in `lane`.
  void setLine(int lane, int lineId);

  // Lines 1 to 30 in lanes 0 to 29, built once.
  static const LaneTable& standard();
  // The active mask of lanes 0 to n - 1 (n in 0 to 32), for the standard table with n lines bet.
  static const std::uint8_t* firstLanes(int n);
};
