#pragma once

// The run walk itself, written once over a vector of 32 byte lanes (one lane per bet line)
// and built twice: from LineWalk.cpp over pairs of 16-lane vectors (SSE2 or any target), and
// from LineWalkWide.cpp over one 32-lane AVX2 vector. Everything here is static so that each
// object file keeps its own copy compiled for its own instructions; include it nowhere else.

#include <cstdint>
#include <cstring>

#include "Classes/logic/ReelWindow.h"
#include "Classes/logic/SymbolId.h"
#include "Classes/logic/evaluation/ByteLanes.h"
#include "Classes/logic/evaluation/LineRuns.h"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace RunWalk {

// Two 16-lane halves: lanes 0 to 15, then 16 to 31.
struct Pair {
  ByteLanes::Lanes lo, hi;
};
static inline Pair operator&(Pair a, Pair b) { return {a.lo & b.lo, a.hi & b.hi}; }
static inline Pair operator|(Pair a, Pair b) { return {a.lo | b.lo, a.hi | b.hi}; }
static inline Pair operator~(Pair a) { return {~a.lo, ~a.hi}; }
static inline Pair operator-(Pair a, Pair b) { return {a.lo - b.lo, a.hi - b.hi}; }
static inline Pair eq(Pair a, Pair b) { return {ByteLanes::eq(a.lo, b.lo), ByteLanes::eq(a.hi, b.hi)}; }
static inline Pair maxu(Pair a, Pair b) { return {ByteLanes::maxu(a.lo, b.lo), ByteLanes::maxu(a.hi, b.hi)}; }
static inline std::uint32_t maskBits(Pair m) { return ByteLanes::maskBits(m.lo) | ByteLanes::maskBits(m.hi) << 16; }
static inline Pair load(const std::uint8_t* p, Pair) {
  Pair v;
  std::memcpy(&v.lo, p, 16);
  std::memcpy(&v.hi, p + 16, 16);
  return v;
}
static inline void store(std::uint8_t* p, Pair v) {
  std::memcpy(p, &v.lo, 16);
  std::memcpy(p + 16, &v.hi, 16);
}
static inline Pair splat(std::uint8_t b, Pair) {
  const ByteLanes::Lanes v = ByteLanes::splat(b);
  return {v, v};
}

#if defined(__AVX2__)
// All 32 lanes in one vector.
using Wide = std::uint8_t __attribute__((vector_size(32)));
static inline __m256i raw(Wide v) { return reinterpret_cast<__m256i>(v); }
static inline Wide eq(Wide a, Wide b) { return reinterpret_cast<Wide>(a == b); }
static inline Wide maxu(Wide a, Wide b) { return reinterpret_cast<Wide>(_mm256_max_epu8(raw(a), raw(b))); }
static inline std::uint32_t maskBits(Wide m) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(raw(m))); }
static inline Wide load(const std::uint8_t* p, Wide) {
  Wide v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
static inline void store(std::uint8_t* p, Wide v) { std::memcpy(p, &v, sizeof v); }
static inline Wide splat(std::uint8_t b, Wide) { return Wide{} + b; }
#endif

// The window's cells as the walk reads them: regular symbols and the substitutes keep their
// codes, every other symbol (the jackpot symbol too while the room's jackpot is triggered)
// becomes 0, a code that ends a run; and the mask of the cells that substitute.
struct Cells {
  ByteLanes::Lanes code, substitute;
};
static inline Cells prepare(const std::uint8_t* windowCodes, bool jackpotTriggered) {
  namespace L = ByteLanes;
  L::Lanes c;
  std::memcpy(&c, windowCodes, sizeof c);
  const L::Lanes regular = L::ge(c, L::splat(SymbolId::FirstRegular));
  const L::Lanes substitute = L::eq(c, L::splat(SymbolId::Wild)) |
                              (L::eq(c, L::splat(SymbolId::Jackpot)) & L::splat(jackpotTriggered ? 0 : 0xFF));
  return {c & (regular | substitute), substitute};
}

// Walks the lines from reel 0, as a player reads a line: the first regular symbol met
// names the line's symbol, substitutes (wilds, and the jackpot symbol while the room's
// jackpot is not triggered) stand in for it, and the run ends at the first cell that is
// neither. `gather(reel, s, sub)` gives every lane its line's cell on the reel: its code, 0
// for any symbol that ends a run (see prepare), and whether it substitutes.
//
// The symbol is kept as the first cell that is not a substitute: unset (0xFF) while only
// substitutes ran, and 1 (no cell's code) when that cell ends the run, so it never matches
// a later cell. Lanes outside `active` are made to end at reel 0.
template <bool kWonCells, class V, class Gather>
[[gnu::always_inline]] static inline void walkLines(const Gather& gather, V active, LineRuns& out) {
  const V unset = splat(LineRuns::kOnlySubstitutes, V{});
  const V broken = splat(LineRuns::kBrokenBySpecial, V{});
  V symbol = unset, running = active, run{};
#pragma GCC unroll 5
  for (int reel = 0; reel < kWindowReels; ++reel) {
    V s, sub;
    gather(reel, s, sub);
    if (reel == 0) {
      s = s & active;
      sub = sub & active;
    }
    // The symbol this cell would name: unset for a substitute, broken for a run-ender.
    const V names = maxu(s, broken) | sub;
    symbol = symbol & ~(eq(symbol, unset) & ~names);
    running = running & (eq(s, symbol) | sub);
    run = run - running;  // all-ones lanes: minus one is plus one
    out.reach[reel] = maskBits(running);
    if (kWonCells) store(out.won[reel], s & running);
  }
  store(out.symbol, symbol);
  store(out.run, run);
  out.paying = out.reach[1] & ~maskBits(eq(symbol, unset) | eq(symbol, broken));
}

}  // namespace RunWalk
