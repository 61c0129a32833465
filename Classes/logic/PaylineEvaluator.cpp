#include "Classes/logic/PaylineEvaluator.h"

#include "Classes/logic/Payline.h"
#include "Classes/logic/SymbolId.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The line runs are walked for sixteen lines at once in byte lanes: every cell of the
// window becomes a one-byte code, every reel of a block of lines a vector of the codes its
// lines pass through, and each step of the walk is a handful of lane-wise operations with
// no branch on the symbols, so the cost no longer depends on where the runs break.
using Lanes = std::uint8_t __attribute__((vector_size(16)));
constexpr int kLanes = 16;
constexpr int kBlockVectors = 2;
constexpr int kBlockLines = kLanes * kBlockVectors;  // 32 >= the 30 paylines

// Codes keep what the walk compares: ids below 1 never join a run and all become 0; ids
// up to kLargeCode - 1 keep their value; the few larger ids (a hand-made window) take the
// codes from kLargeCode up, one per distinct value, so equality is kept exactly.
constexpr std::uint8_t kLargeCode = 240;

struct CodedWindow {
  // Row-major like the window, padded to one vector (the pad byte is 0).
  alignas(16) std::uint8_t code[kLanes] = {};
  int large[kWindowReels * kWindowRows];  // the id behind code kLargeCode + i
  int largeCount = 0;

  explicit CodedWindow(const ReelWindow& window) {
    static_assert(sizeof(ReelWindow) == kWindowRows * kWindowReels * sizeof(int), "the window is 15 ints in a row");
#if defined(__SSE2__)
    // Fifteen ints to fifteen bytes at once: ids below 1 become 0, the rest keep their
    // value while every id is below kLargeCode (saturating packs keep 0 to 239 as they are).
    alignas(16) int ids[kLanes] = {};
    std::memcpy(ids, window.data(), sizeof window);
    const __m128i one = _mm_set1_epi32(1);
    const __m128i largest = _mm_set1_epi32(kLargeCode - 1);
    __m128i v[4];
    int large = 0;
    for (int i = 0; i < 4; ++i) {
      const __m128i x = _mm_load_si128(reinterpret_cast<const __m128i*>(ids + 4 * i));
      large |= _mm_movemask_epi8(_mm_cmpgt_epi32(x, largest));
      v[i] = _mm_andnot_si128(_mm_cmplt_epi32(x, one), x);
    }
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(v[0], v[1]), _mm_packs_epi32(v[2], v[3]));
    _mm_store_si128(reinterpret_cast<__m128i*>(code), packed);
    if (large != 0) [[unlikely]] encodeEach(window);
#else
    encodeEach(window);
#endif
  }
  void encodeEach(const ReelWindow& window) {
    largeCount = 0;
    for (int row = 0; row < kWindowRows; ++row)
      for (int reel = 0; reel < kWindowReels; ++reel) code[row * kWindowReels + reel] = encode(window[row][reel]);
  }
  std::uint8_t at(int reel, int row) const { return code[row * kWindowReels + reel]; }
  Lanes cells() const {
    Lanes v;
    std::memcpy(&v, code, sizeof v);
    return v;
  }
  std::uint8_t encode(int id) {
    if (id < 1) return 0;
    if (id < kLargeCode) return static_cast<std::uint8_t>(id);
    for (int i = 0; i < largeCount; ++i)
      if (large[i] == id) return static_cast<std::uint8_t>(kLargeCode + i);
    large[largeCount] = id;
    return static_cast<std::uint8_t>(kLargeCode + largeCount++);
  }
  int decode(std::uint8_t c) const { return c < kLargeCode ? c : large[c - kLargeCode]; }
};

// Per reel and block vector: which lanes' lines pass through rows 0 and 1 (row 2 is the
// rest), as all-ones or all-zeros lanes; and the lanes that hold a line at all.
struct RowMasks {
  Lanes row0[kWindowReels][kBlockVectors];
  Lanes row1[kWindowReels][kBlockVectors];
  Lanes active[kBlockVectors];
};

// The lanes of the first n lines, for the standard block of bet lines 1 to n.
struct ActiveMasks {
  Lanes firstLines[kBlockLines + 1][kBlockVectors];
};

// Built once at start-up (no guard to test on every evaluation).
const ActiveMasks kActiveMasks = [] {
  ActiveMasks m;
  for (int n = 0; n <= kBlockLines; ++n) {
    std::uint8_t on[kBlockLines] = {};
    for (int i = 0; i < n; ++i) on[i] = 0xFF;
    for (int v = 0; v < kBlockVectors; ++v) std::memcpy(&m.firstLines[n][v], &on[v * kLanes], sizeof(Lanes));
  }
  return m;
}();

void fillRowMasks(LineState* const* lines, std::size_t count, RowMasks& m) {
  std::uint8_t r0[kWindowReels][kBlockLines] = {};
  std::uint8_t r1[kWindowReels][kBlockLines] = {};
  std::uint8_t on[kBlockLines] = {};
  for (std::size_t i = 0; i < count; ++i) {
    const auto& rows = Payline::rows(lines[i]->lineId);
    for (int reel = 0; reel < kWindowReels; ++reel) {
      r0[reel][i] = rows[reel] == 0 ? 0xFF : 0;
      r1[reel][i] = rows[reel] == 1 ? 0xFF : 0;
    }
    on[i] = 0xFF;
  }
  for (int v = 0; v < kBlockVectors; ++v) {
    for (int reel = 0; reel < kWindowReels; ++reel) {
      std::memcpy(&m.row0[reel][v], &r0[reel][v * kLanes], sizeof(Lanes));
      std::memcpy(&m.row1[reel][v], &r1[reel][v * kLanes], sizeof(Lanes));
    }
    std::memcpy(&m.active[v], &on[v * kLanes], sizeof(Lanes));
  }
}

// The masks of bet lines 1 to 30 in order, which is how the game and the simulator bet.
const RowMasks kStandardMasks = [] {
  RowMasks m;
  std::vector<LineState> lines(Payline::kCount);
  std::vector<LineState*> ptrs;
  for (int i = 0; i < Payline::kCount; ++i) {
    lines[i].lineId = i + 1;
    ptrs.push_back(&lines[i]);
  }
  fillRowMasks(ptrs.data(), ptrs.size(), m);
  return m;
}();

bool isStandardBlock(LineState* const* lines, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (lines[i]->lineId != static_cast<int>(i) + 1) return false;
  return true;
}

// A byte in every lane, through one 32-bit lane pattern (two instructions on SSE2).
Lanes splat(std::uint8_t v) {
  using Words = std::uint32_t __attribute__((vector_size(16)));
  return reinterpret_cast<Lanes>(Words{} + v * 0x01010101u);
}
// Lane-wise comparisons answer all-ones or all-zeros lanes.
Lanes eq(Lanes a, Lanes b) { return reinterpret_cast<Lanes>(a == b); }
Lanes ge(Lanes a, Lanes b) { return reinterpret_cast<Lanes>(a >= b); }

// One bit per lane whose byte is not zero.
std::uint32_t bits(Lanes v) {
#if defined(__SSE2__)
  return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(~eq(v, Lanes{}))));
#else
  std::uint32_t b = 0;
  for (int i = 0; i < kLanes; ++i) b |= static_cast<std::uint32_t>(v[i] != 0) << i;
  return b;
#endif
}

// What the walk tells of one block of lines, lane by lane.
struct BlockRuns {
  std::uint8_t run[kBlockLines];
  std::uint8_t symbol[kBlockLines];
  std::uint8_t won[kWindowReels][kBlockLines];  // the cell's code inside the run, else 0
  std::uint32_t paying = 0;    // lines with a run of two or more of a regular symbol
  bool four = false, five = false;
  bool jackpotSubstituted = false;
};

// Walks the lines of one block from reel 0, as a player reads a line: the first regular
// symbol met names the line's symbol, wilds (and the jackpot symbol while the room's
// jackpot is not triggered) stand in for it, and the run ends at the first cell that is
// neither.
template <bool kWonCells>
void walkRuns(const CodedWindow& w, const RowMasks& m, const Lanes* active, bool jackpotTriggered, BlockRuns& out) {
  const Lanes zero{};
  const Lanes one = splat(1);
  const Lanes wild = splat(SymbolId::Wild);
  const Lanes jackpot = splat(SymbolId::Jackpot);
  const Lanes firstRegular = splat(SymbolId::FirstRegular);
  const Lanes jackpotSubstitutes = splat(jackpotTriggered ? 0 : 0xFF);
  Lanes substituted = zero, four = zero, five = zero;
  Lanes symbol[kBlockVectors], running[kBlockVectors], run[kBlockVectors];
  for (int v = 0; v < kBlockVectors; ++v) {
    symbol[v] = zero;
    running[v] = active[v];
    run[v] = zero;
  }
  for (int reel = 0; reel < kWindowReels; ++reel) {
    // The reel's three cells in every lane, shared by both vectors of lines.
    const Lanes c0 = splat(w.at(reel, 0)), c1 = splat(w.at(reel, 1)), c2 = splat(w.at(reel, 2));
    for (int v = 0; v < kBlockVectors; ++v) {
      const Lanes r0 = m.row0[reel][v], r1 = m.row1[reel][v];
      const Lanes s = (r0 & c0) | (r1 & c1) | (~(r0 | r1) & c2);
      const Lanes takes = running[v] & eq(symbol[v], zero) & ge(s, firstRegular);
      symbol[v] |= s & takes;
      const Lanes jackpotSub = eq(s, jackpot) & jackpotSubstitutes;
      running[v] &= (eq(s, symbol[v]) & ~eq(s, zero)) | eq(s, wild) | jackpotSub;
      run[v] += running[v] & one;
      substituted |= running[v] & jackpotSub;
      if (kWonCells) {
        const Lanes won = s & running[v];
        std::memcpy(&out.won[reel][v * kLanes], &won, sizeof won);
      }
    }
  }
  for (int v = 0; v < kBlockVectors; ++v) {
    std::memcpy(&out.run[v * kLanes], &run[v], sizeof run[v]);
    std::memcpy(&out.symbol[v * kLanes], &symbol[v], sizeof symbol[v]);
    out.paying |= bits(ge(run[v], splat(PayTable::kMinRun)) & ~eq(symbol[v], zero)) << (v * kLanes);
    four |= eq(run[v], splat(4));
    five |= eq(run[v], splat(5));
  }
  out.four = bits(four) != 0;
  out.five = bits(five) != 0;
  out.jackpotSubstituted = bits(substituted) != 0;
}

// Bits 5 * row + reel of the cells whose code is `code`.
std::uint32_t cellsOf(Lanes cells, std::uint8_t code) { return bits(eq(cells, splat(code))) & 0x7FFFu; }
// Set bits of a cell mask, without a library call where the target has no popcnt.
int countCells(std::uint32_t mask) {
  mask = mask - ((mask >> 1) & 0x5555u);
  mask = (mask & 0x3333u) + ((mask >> 2) & 0x3333u);
  mask = (mask + (mask >> 4)) & 0x0F0Fu;
  return static_cast<int>((mask + (mask >> 8)) & 0x1Fu);
}
// Reels (of five) with at least one of the cells in `mask`.
int reelsWith(std::uint32_t mask) {
  return countCells((mask | mask >> kWindowReels | mask >> 2 * kWindowReels) & 0x1Fu);  // bit reel
}

int countOnLine(const ReelWindow& window, const std::array<int, kWindowReels>& rows, int id) {
  int n = 0;
  for (int reel = 0; reel < kWindowReels; ++reel) n += window[rows[reel]][reel] == id;
  return n;
}

// One implementation for both forms: with line states (the game, the eval tool) every bet
// line's flags and won cells are written and the winning lines listed; without (the
// simulator, which reads only what the spin pays and triggers) the same walk runs over
// bet lines 1 to n and only the totals are kept.
template <bool kLineStates>
void evaluateWindow(LineState* const* lines, std::size_t count, const ReelWindow& window,
                    const PayTable& payTable, bool jackpotTriggered, SpinOutcome& out) {
  // Keep the order vector's storage: the simulator evaluates millions of windows.
  std::vector<std::size_t> order = std::move(out.lineOrder);
  order.clear();
  out = SpinOutcome{};
  out.lineOrder = std::move(order);
  if (kLineStates) out.lineOrder.reserve(count + 4);
  std::size_t winning = 0;
  auto lineIdAt = [&](std::size_t i) { return kLineStates ? lines[i]->lineId : static_cast<int>(i) + 1; };
  auto listWinning = [&](std::size_t i) {
    ++winning;
    if (kLineStates) out.lineOrder.push_back(i);
  };

  // A jackpot line needs the jackpot symbol on every reel and a mini-game line the
  // mini-game symbol on three reels; most windows have neither, so their line scans are
  // skipped then. The whole window's cells are compared at once in their byte codes.
  const CodedWindow coded(window);
  const Lanes cells = coded.cells();
  const bool jackpotPossible = reelsWith(cellsOf(cells, SymbolId::Jackpot)) == kWindowReels;
  const bool miniGamePossible = reelsWith(cellsOf(cells, SymbolId::MiniGame)) >= 3;

  // 1. Jackpot lines: five jackpot symbols on a bet line. 2. Mini-game lines: three or
  // more mini-game symbols anywhere on the line. Where neither is possible the flags are
  // cleared with the run results below.
  if (jackpotPossible || miniGamePossible) {
    for (std::size_t i = 0; i < count; ++i) {
      const bool isJackpot =
          jackpotPossible && countOnLine(window, Payline::rows(lineIdAt(i)), SymbolId::Jackpot) == kWindowReels;
      if (kLineStates) lines[i]->isJackpot = isJackpot;
      if (isJackpot) {
        out.hasJackpotWin = true;
        listWinning(i);
      }
    }
    for (std::size_t i = 0; i < count; ++i) {
      const bool isMiniGame =
          miniGamePossible && countOnLine(window, Payline::rows(lineIdAt(i)), SymbolId::MiniGame) >= 3;
      if (kLineStates) lines[i]->isBonusMiniGame = isMiniGame;
      if (isMiniGame) {
        out.hasBonusMiniGame = true;
        listWinning(i);
      }
    }
  }
  // 3-5. Whole-window symbols: scatters, bonus pool (last one met wins), chest.
  const int scatters = countCells(cellsOf(cells, SymbolId::Scatter));
  const int chests = countCells(cellsOf(cells, SymbolId::TreasureChest));
  const bool anyPool = bits(ge(cells, splat(SymbolId::BonusPoolFirst)) & ~ge(cells, splat(SymbolId::BonusPoolLast + 1))) != 0;
  for (auto& row : out.bonusPool) row.fill(SymbolId::None);
  if (anyPool) {
    for (int row = 0; row < kWindowRows; ++row) {
      for (int reel = 0; reel < kWindowReels; ++reel) {
        const int s = window[row][reel];
        if (SymbolId::isBonusPool(s)) {
          out.bonusPool[row][reel] = s;
          out.hasBonusPool = true;
          out.bonusPoolSymbolId = s;
        }
      }
    }
  }
  if (scatters >= 3) {
    out.hasScatter = true;
    out.freeSpins = payTable.scatterFreeSpins(scatters - 3);
  }
  out.hasTreasureChest = chests == 1;

  // 6. Paying lines, a block of lines at a time; the odds are added in bet order.
  float payout = 0.0f;
  RowMasks custom;
  BlockRuns runs;
  for (std::size_t first = 0; first < count; first += kBlockLines) {
    const std::size_t n = std::min<std::size_t>(kBlockLines, count - first);
    const RowMasks* masks = &kStandardMasks;
    const Lanes* active = kActiveMasks.firstLines[n];
    if (kLineStates) {
      LineState* const* block = lines + first;
      if (!(n == Payline::kCount && isStandardBlock(block, n))) {
        fillRowMasks(block, n, custom);
        masks = &custom;
        active = custom.active;
      }
    }
    walkRuns<kLineStates>(coded, *masks, active, jackpotTriggered, runs);
    out.hasJackpotTrigger |= runs.jackpotSubstituted;
    out.hasFourInRow |= runs.four;
    out.hasFiveInRow |= runs.five;

    if (kLineStates) {
      LineState* const* block = lines + first;
      const bool clearSpecial = !jackpotPossible && !miniGamePossible;
      for (std::size_t k = 0; k < n; ++k) {
        LineState& line = *block[k];
#pragma GCC unroll 5
        for (int reel = 0; reel < kWindowReels; ++reel) {
          const std::uint8_t c = runs.won[reel][k];
          line.wonPos[reel] = c == 0 ? SymbolId::None : c;
        }
        line.isFiveInRow = runs.run[k] == 5;
        line.isFourInRow = runs.run[k] == 4;
        if (clearSpecial) line.isJackpot = line.isBonusMiniGame = false;
      }
      if (coded.largeCount > 0) {
        // A hand-made window with ids past the byte codes: positions name the ids themselves.
        for (std::size_t k = 0; k < n; ++k)
          for (int reel = 0; reel < kWindowReels; ++reel)
            if (runs.won[reel][k] != 0) block[k]->wonPos[reel] = coded.decode(runs.won[reel][k]);
      }
    }
    for (std::uint32_t paying = runs.paying; paying != 0; paying &= paying - 1) {
      const auto k = static_cast<std::size_t>(__builtin_ctz(paying));
      const int odds = payTable.odds(coded.decode(runs.symbol[k]), runs.run[k]);
      if (odds < 1) continue;
      payout += static_cast<float>(odds);
      listWinning(first + k);
    }
  }

  // 7-8.
  out.hasNoSpecialWin = !(out.hasBonusMiniGame || out.hasBonusPool || out.hasFiveInRow ||
                          out.hasFourInRow || out.hasJackpotTrigger || out.hasJackpotWin ||
                          out.hasScatter || out.hasTreasureChest);
  out.payout = payout;
  out.winningLines = winning;
}

}  // namespace

void PaylineEvaluator::evaluate(LineState* const* lines, std::size_t count, const ReelWindow& window,
                                const PayTable& payTable, bool jackpotTriggered, SpinOutcome& out) {
  evaluateWindow<true>(lines, count, window, payTable, jackpotTriggered, out);
}

void PaylineEvaluator::evaluateTotals(int betLines, const ReelWindow& window, const PayTable& payTable,
                                      bool jackpotTriggered, SpinOutcome& out) {
  const std::size_t count = betLines < 0 ? 0 : betLines > Payline::kCount ? Payline::kCount : static_cast<std::size_t>(betLines);
  evaluateWindow<false>(nullptr, count, window, payTable, jackpotTriggered, out);
}
