#include "Classes/logic/evaluation/LineStateWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Classes/logic/SymbolId.h"
#include "Classes/logic/evaluation/ByteLanes.h"
#include "Classes/logic/evaluation/LineWalk.h"

namespace {

using ByteLanes::Lanes;
using Bytes = std::int8_t __attribute__((vector_size(16)));
using Words = std::int16_t __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));

// Sixteen bytes as four vectors of four ints, sign-extended by interleaving each byte and
// then each word with its sign (plain SSE2: a scalar loop otherwise).
struct Widened {
  Ints quarter[4];
};
Widened widen(Bytes b) {
  const Bytes sign = reinterpret_cast<Bytes>(b < Bytes{});
  const Words lo = reinterpret_cast<Words>(
      __builtin_shufflevector(b, sign, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
  const Words hi = reinterpret_cast<Words>(
      __builtin_shufflevector(b, sign, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
  const Words loSign = reinterpret_cast<Words>(lo < Words{});
  const Words hiSign = reinterpret_cast<Words>(hi < Words{});
  return {{reinterpret_cast<Ints>(__builtin_shufflevector(lo, loSign, 0, 8, 1, 9, 2, 10, 3, 11)),
           reinterpret_cast<Ints>(__builtin_shufflevector(lo, loSign, 4, 12, 5, 13, 6, 14, 7, 15)),
           reinterpret_cast<Ints>(__builtin_shufflevector(hi, hiSign, 0, 8, 1, 9, 2, 10, 3, 11)),
           reinterpret_cast<Ints>(__builtin_shufflevector(hi, hiSign, 4, 12, 5, 13, 6, 14, 7, 15))}};
}

Bytes interleaveLow(Bytes a, Bytes b) {
  return __builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
}
Bytes interleaveHigh(Bytes a, Bytes b) {
  return __builtin_shufflevector(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
}
Words interleaveLow(Words a, Words b) { return __builtin_shufflevector(a, b, 0, 8, 1, 9, 2, 10, 3, 11); }
Words interleaveHigh(Words a, Words b) { return __builtin_shufflevector(a, b, 4, 12, 5, 13, 6, 14, 7, 15); }

// Sixteen lanes of a block (lanes `first` to `first + lanes - 1`, lanes at most 16).
// Answers 0 when every lane's line id was lane + 1.
int writeHalf(const LineRuns& runs, std::size_t first, LineState* const* lines, std::size_t lanes) {
  // Cells outside the run (code 0) read SymbolId::None, a byte that widens to it.
  const Lanes none = ByteLanes::splat(static_cast<std::uint8_t>(SymbolId::None));
  Bytes won[kWindowReels];
  for (int reel = 0; reel < kWindowReels; ++reel) {
    Lanes w;
    std::memcpy(&w, runs.won[reel] + first, sizeof w);
    won[reel] = reinterpret_cast<Bytes>(w | (ByteLanes::eq(w, Lanes{}) & none));
  }
  // Reels 0 to 3 of each lane side by side, four lanes a vector: (r0 r1 r2 r3) of lane 0, 1, ...
  const Bytes r01lo = interleaveLow(won[0], won[1]), r01hi = interleaveHigh(won[0], won[1]);
  const Bytes r23lo = interleaveLow(won[2], won[3]), r23hi = interleaveHigh(won[2], won[3]);
  auto quads = [](Bytes a, Bytes b, bool high) {
    const Words x = reinterpret_cast<Words>(a), y = reinterpret_cast<Words>(b);
    return reinterpret_cast<Bytes>(high ? interleaveHigh(x, y) : interleaveLow(x, y));
  };
  const Bytes heads[4] = {quads(r01lo, r23lo, false), quads(r01lo, r23lo, true), quads(r01hi, r23hi, false),
                          quads(r01hi, r23hi, true)};
  // Reel 4, and the flag bytes (isJackpot, isBonusMiniGame, isFourInRow, isFiveInRow) as an
  // int a lane: 0, 0, run == 4, run == 5.
  const Widened last = widen(won[4]);
  Lanes run;
  std::memcpy(&run, runs.run + first, sizeof run);
  const Bytes four = reinterpret_cast<Bytes>(ByteLanes::eq(run, ByteLanes::splat(4)) & ByteLanes::splat(1));
  const Bytes five = reinterpret_cast<Bytes>(ByteLanes::eq(run, ByteLanes::splat(5)) & ByteLanes::splat(1));
  const Words fourFiveLo = reinterpret_cast<Words>(interleaveLow(four, five));
  const Words fourFiveHi = reinterpret_cast<Words>(interleaveHigh(four, five));
  const Ints flags[4] = {reinterpret_cast<Ints>(interleaveLow(Words{}, fourFiveLo)),
                         reinterpret_cast<Ints>(interleaveHigh(Words{}, fourFiveLo)),
                         reinterpret_cast<Ints>(interleaveLow(Words{}, fourFiveHi)),
                         reinterpret_cast<Ints>(interleaveHigh(Words{}, fourFiveHi))};

  // Two stores a line, and its id read on the way; lanes are checked against `lanes` once a
  // group of four, and one by one only in a last, partial group.
  int misplaced = 0;
  auto store = [&](std::size_t k, const Ints& head, const Ints& tails, std::size_t half) {
    LineState* state = lines[first + k];
    misplaced |= state->lineId ^ (static_cast<int>(first + k) + 1);
    char* line = reinterpret_cast<char*>(state);
    std::memcpy(line + LineStateWriter::kHeadOffset, &head, sizeof head);
    std::memcpy(line + LineStateWriter::kTailOffset, reinterpret_cast<const char*>(&tails) + 8 * half, 8);
  };
#pragma GCC unroll 4
  for (std::size_t group = 0; group < 4; ++group) {
    if (group * 4 >= lanes) break;
    const Widened head = widen(heads[group]);
    // (reel 4, flags) of lanes 0 and 1 of the group, then of lanes 2 and 3.
    const Ints tails01 = __builtin_shufflevector(last.quarter[group], flags[group], 0, 4, 1, 5);
    const Ints tails23 = __builtin_shufflevector(last.quarter[group], flags[group], 2, 6, 3, 7);
    const std::size_t k = group * 4;
    if (k + 4 <= lanes) {
      store(k, head.quarter[0], tails01, 0);
      store(k + 1, head.quarter[1], tails01, 1);
      store(k + 2, head.quarter[2], tails23, 0);
      store(k + 3, head.quarter[3], tails23, 1);
    } else {
      store(k, head.quarter[0], tails01, 0);
      if (k + 1 < lanes) store(k + 1, head.quarter[1], tails01, 1);
      if (k + 2 < lanes) store(k + 2, head.quarter[2], tails23, 0);
    }
  }
  return misplaced;
}


}  // namespace

bool LineStateWriter::portable(const LineRuns& runs, LineState* const* lines, std::size_t count) {
  int misplaced = 0;
  for (std::size_t first = 0; first < count; first += 16)
    misplaced |= writeHalf(runs, first, lines, std::min<std::size_t>(16, count - first));
  return misplaced == 0;
}

bool LineStateWriter::write(const LineRuns& runs, LineState* const* lines, std::size_t count) {
  // Chosen on first use (safe from any static initialiser); later calls pay one test.
  static const auto selected = LineWalk::wideSupported() ? &LineStateWriter::wide : &LineStateWriter::portable;
  return selected(runs, lines, count);
}
