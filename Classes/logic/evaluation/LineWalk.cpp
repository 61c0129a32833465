#include "Classes/logic/evaluation/LineWalk.h"

#include "Classes/logic/SymbolId.h"
#include "Classes/logic/evaluation/ByteLanes.h"
#include "Classes/logic/evaluation/RunWalk.h"

namespace {

using ByteLanes::Lanes;

// The cell of each lane's line on a reel, from the lane's row masks: row 2's cell, changed
// to row 0's or row 1's where the masks say (two ANDs and two XORs a half).
struct MaskGather {
  std::uint8_t code[16];
  const LaneTable& table;

  [[gnu::always_inline]] void operator()(int reel, RunWalk::Pair& s, RunWalk::Pair& sub) const {
    const std::uint8_t c0 = code[reel];
    const std::uint8_t c1 = code[kWindowReels + reel];
    const std::uint8_t c2 = code[2 * kWindowReels + reel];
    const Lanes top = ByteLanes::splat(c2);
    const Lanes d0 = ByteLanes::splat(c0 ^ c2);
    const Lanes d1 = ByteLanes::splat(c1 ^ c2);
    const RunWalk::Pair m0 = RunWalk::load(table.row0[reel], RunWalk::Pair{});
    const RunWalk::Pair m1 = RunWalk::load(table.row1[reel], RunWalk::Pair{});
    s = {top ^ (m0.lo & d0) ^ (m1.lo & d1), top ^ (m0.hi & d0) ^ (m1.hi & d1)};
    // After prepare only wilds and substituting jackpot symbols read 9 or 2.
    const RunWalk::Pair wild = RunWalk::splat(SymbolId::Wild, RunWalk::Pair{});
    const RunWalk::Pair jackpot = RunWalk::splat(SymbolId::Jackpot, RunWalk::Pair{});
    sub = RunWalk::eq(s, wild) | RunWalk::eq(s, jackpot);
  }
};

}  // namespace

void LineWalk::portable(const std::uint8_t* windowCodes, bool jackpotTriggered, const LaneTable& table,
                        const std::uint8_t* active, bool wonCells, LineRuns& out) {
  const RunWalk::Cells cells = RunWalk::prepare(windowCodes, jackpotTriggered);
  MaskGather gather{{}, table};
  std::memcpy(gather.code, &cells.code, sizeof gather.code);
  const RunWalk::Pair on = RunWalk::load(active, RunWalk::Pair{});
  if (wonCells)
    RunWalk::walkLines<true>(gather, on, out);
  else
    RunWalk::walkLines<false>(gather, on, out);
}
