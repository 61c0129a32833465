/*
 * Builds the per-lane tables of bet lines: the constructor empties every lane, setLine fills one,
 * and standard() shares a single table built on first use.
 */
#include "Classes/logic/evaluation/LaneTable.h"

#include <cstring>

#include "Classes/logic/Payline.h"

LaneTable::LaneTable() {
  std::memset(cell, kNoCell, sizeof cell);
  std::memset(row0, 0, sizeof row0);
  std::memset(row1, 0, sizeof row1);
  std::memset(active, 0, sizeof active);
  std::memset(through, 0, sizeof through);
}

// Fill a lane only once: `through` bits are only ever added, so a second line would leave the
// first one's bits behind.
void LaneTable::setLine(int lane, int lineId) {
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

const LaneTable& LaneTable::standard() {
  static const LaneTable table = [] {
    LaneTable t;
    for (int i = 0; i < Payline::kCount; ++i) t.setLine(i, i + 1);
    return t;
  }();
  return table;
}

namespace {
// 32 all-ones bytes then 32 zeros: the mask of n lanes starts n bytes before the zeros.
struct Ramp {
  alignas(32) std::uint8_t bytes[2 * LaneTable::kLanes];
};
constexpr Ramp kRamp = [] {
  Ramp r{};
  for (int i = 0; i < LaneTable::kLanes; ++i) r.bytes[i] = 0xFF;
  return r;
}();
}  // namespace

// For n = 5 the pointer is at byte 27: 5 all-ones bytes, then 27 zeros. It is 32-byte aligned only
// for n = 0 or 32.
const std::uint8_t* LaneTable::firstLanes(int n) { return kRamp.bytes + kLanes - n; }
