#include "Classes/logic/evaluation/LineWalk.h"

#include "Classes/logic/SymbolId.h"
#include "Classes/logic/evaluation/ByteLanes.h"
#include "Classes/logic/evaluation/RunWalk.h"

using ByteLanes::Lanes;

void LineWalk::prepare(const std::uint8_t* windowCodes, bool jackpotTriggered, Cells& out) {
  Lanes c;
  std::memcpy(&c, windowCodes, sizeof c);
  const Lanes regular = ByteLanes::ge(c, ByteLanes::splat(SymbolId::FirstRegular));
  const Lanes substitute = ByteLanes::eq(c, ByteLanes::splat(SymbolId::Wild)) |
                           (ByteLanes::eq(c, ByteLanes::splat(SymbolId::Jackpot)) &
                            ByteLanes::splat(jackpotTriggered ? 0 : 0xFF));
  const Lanes code = c & (regular | substitute);
  std::memcpy(out.code, &code, sizeof code);
  std::memcpy(out.substitute, &substitute, sizeof substitute);
}

namespace {

// The cell of each lane's line on a reel, from the lane's row masks: row 2's cell, changed
// to row 0's or row 1's where the masks say (two ANDs and two XORs a half).
struct MaskGather {
  const LineWalk::Cells& cells;
  const LaneTable& table;

  [[gnu::always_inline]] void operator()(int reel, RunWalk::Pair& s, RunWalk::Pair& sub) const {
    const std::uint8_t c0 = cells.code[reel];
    const std::uint8_t c1 = cells.code[kWindowReels + reel];
    const std::uint8_t c2 = cells.code[2 * kWindowReels + reel];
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

void LineWalk::portable(const Cells& cells, const LaneTable& table, const std::uint8_t* active, bool wonCells,
                        LineRuns& out) {
  const MaskGather gather{cells, table};
  const RunWalk::Pair on = RunWalk::load(active, RunWalk::Pair{});
  if (wonCells)
    RunWalk::walkLines<true>(gather, on, out);
  else
    RunWalk::walkLines<false>(gather, on, out);
}

void LineWalk::walk(const Cells& cells, const LaneTable& table, const std::uint8_t* active, bool wonCells,
                    LineRuns& out) {
  // Chosen on first use (safe from any static initialiser); later calls pay one test.
  using Walk = void (*)(const Cells&, const LaneTable&, const std::uint8_t*, bool, LineRuns&);
  static const Walk selected = wideSupported() ? &LineWalk::wide : &LineWalk::portable;
  selected(cells, table, active, wonCells, out);
}
