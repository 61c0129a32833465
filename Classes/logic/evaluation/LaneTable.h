#pragma once

#include <cstdint>

#include "Classes/logic/Payline.h"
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
  constexpr LaneTable() : cell{}, row0{}, row1{}, active{}, through{} {
    for (auto& reel : cell)
      for (std::uint8_t& c : reel) c = kNoCell;
  }
  // Puts line `lineId` (1 to 30; another id reads line 1, as Payline::rows does) in `lane`.
  constexpr void setLine(int lane, int lineId) {
    const auto& rows = Payline::rows(lineId);
    for (int reel = 0; reel < kWindowReels; ++reel) {
      const int row = rows[reel];
      cell[reel][lane] = static_cast<std::uint8_t>(row * kWindowReels + reel);
      row0[reel][lane] = row == 0 ? 0xFF : 0;
      row1[reel][lane] = row == 1 ? 0xFF : 0;
      through[row * kWindowReels + reel] |= 1u << lane;
    }
    active[lane] = 0xFF;
  }
};

// Lines 1 to 30 in lanes 0 to 29: how the game and the simulator bet. Constant data, so
// nothing is built or checked at run time.
inline constexpr LaneTable kStandardLanes = [] {
  LaneTable t;
  for (int i = 0; i < Payline::kCount; ++i) t.setLine(i, i + 1);
  return t;
}();

// 32 all-ones bytes then 32 zeros: the active mask of the first n lanes starts n bytes
// before the zeros (firstLanes).
struct LaneRamp {
  alignas(32) std::uint8_t bytes[2 * LaneTable::kLanes];
};
inline constexpr LaneRamp kLaneRamp = [] {
  LaneRamp r{};
  for (int i = 0; i < LaneTable::kLanes; ++i) r.bytes[i] = 0xFF;
  return r;
}();
// The active mask of lanes 0 to n - 1 (n in 0 to 32).
constexpr const std::uint8_t* firstLanes(int n) { return kLaneRamp.bytes + LaneTable::kLanes - n; }
