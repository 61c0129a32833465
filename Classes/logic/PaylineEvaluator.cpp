#include "Classes/logic/PaylineEvaluator.h"

#include "Classes/logic/Payline.h"
#include "Classes/logic/SymbolId.h"
#include "Classes/logic/evaluation/ByteLanes.h"
#include "Classes/logic/evaluation/CodedWindow.h"
#include "Classes/logic/evaluation/LaneTable.h"
#include "Classes/logic/evaluation/LineRuns.h"
#include "Classes/logic/evaluation/LineStateWriter.h"
#include "Classes/logic/evaluation/LineWalk.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using ByteLanes::Lanes;

// Bits 5 * row + reel of the cells whose code is `code`.
std::uint32_t cellsOf(Lanes cells, std::uint8_t code) {
  return ByteLanes::maskBits(ByteLanes::eq(cells, ByteLanes::splat(code))) & 0x7FFFu;
}
// Set bits of a cell mask, without a library call where the target has no popcnt.
int countCells(std::uint32_t mask) {
  mask = mask - ((mask >> 1) & 0x5555u);
  mask = (mask & 0x3333u) + ((mask >> 2) & 0x3333u);
  mask = (mask + (mask >> 4)) & 0x0F0Fu;
  return static_cast<int>((mask + (mask >> 8)) & 0x1Fu);
}
bool atLeastThree(std::uint32_t mask) {
  const std::uint32_t lessTheLowest = mask & (mask - 1);
  return (lessTheLowest & (lessTheLowest - 1)) != 0;
}
// Bit r for reel r when one of the cells in `mask` is on it.
std::uint32_t reelsOf(std::uint32_t mask) { return (mask | mask >> kWindowReels | mask >> 2 * kWindowReels) & 0x1Fu; }

int countOnLine(const ReelWindow& window, const std::array<int, kWindowReels>& rows, int id) {
  int n = 0;
  for (int reel = 0; reel < kWindowReels; ++reel) n += window[rows[reel]][reel] == id;
  return n;
}

// Whether a jackpot symbol on one of `jackpotCells` lies inside a walked run: it
// substituted there (only while the room's jackpot is not triggered), which triggers it.
bool jackpotSubstituted(const LaneTable& table, std::uint32_t jackpotCells, const LineRuns& runs) {
  std::uint32_t inRun = 0;
  for (std::uint32_t c = jackpotCells; c != 0; c &= c - 1) {
    const int cell = __builtin_ctz(c);
    inRun |= table.through[cell] & runs.reach[cell % kWindowReels];
  }
  return inRun != 0;
}

// One implementation for both forms: with line states (the game, the eval tool) every bet
// line's flags and won cells are written and the winning lines listed; without (the
// simulator, which reads only what the spin pays and triggers) the same walk runs over
// bet lines 1 to n and only the totals are kept.
template <bool kLineStates>
void evaluateWindow(LineState* const* lines, std::size_t count, const ReelWindow& window,
                    const PayTable& payTable, bool jackpotTriggered, SpinOutcome& out) {
  out.reset();
  std::size_t winning = 0;
  auto lineIdAt = [&](std::size_t i) { return kLineStates ? lines[i]->lineId : static_cast<int>(i) + 1; };

  // A jackpot line needs the jackpot symbol on every reel and a mini-game line the
  // mini-game symbol on three reels; most windows have neither, so their line scans are
  // skipped then. The whole window's cells are compared at once in their byte codes.
  const CodedWindow coded(window);
  const Lanes cells = coded.cells();
  const std::uint32_t jackpotCells = cellsOf(cells, SymbolId::Jackpot);
  const bool jackpotPossible = reelsOf(jackpotCells) == 0x1Fu;
  const bool miniGamePossible = atLeastThree(reelsOf(cellsOf(cells, SymbolId::MiniGame)));

  // 1. Jackpot lines: five jackpot symbols on a bet line. 2. Mini-game lines: three or
  // more mini-game symbols anywhere on the line. Listed here; the lines' flags are set
  // after their states are written below (which clears them).
  auto isJackpotLine = [&](std::size_t i) {
    return jackpotPossible && countOnLine(window, Payline::rows(lineIdAt(i)), SymbolId::Jackpot) == kWindowReels;
  };
  auto isMiniGameLine = [&](std::size_t i) {
    return miniGamePossible && countOnLine(window, Payline::rows(lineIdAt(i)), SymbolId::MiniGame) >= 3;
  };
  if (jackpotPossible || miniGamePossible) [[unlikely]] {
    for (std::size_t i = 0; i < count; ++i) {
      if (!isJackpotLine(i)) continue;
      out.hasJackpotWin = true;
      ++winning;
      if (kLineStates) out.lineOrder.push_back(i);
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (!isMiniGameLine(i)) continue;
      out.hasBonusMiniGame = true;
      ++winning;
      if (kLineStates) out.lineOrder.push_back(i);
    }
  }
  // 3-5. Whole-window symbols: scatters, bonus pool (last one met wins), chest.
  const std::uint32_t scatterCells = cellsOf(cells, SymbolId::Scatter);
  const std::uint32_t chestCells = cellsOf(cells, SymbolId::TreasureChest);
  const bool anyPool = ByteLanes::bits(ByteLanes::ge(cells, ByteLanes::splat(SymbolId::BonusPoolFirst)) &
                                       ~ByteLanes::ge(cells, ByteLanes::splat(SymbolId::BonusPoolLast + 1))) != 0;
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
  if (atLeastThree(scatterCells)) {
    out.hasScatter = true;
    out.freeSpins = payTable.scatterFreeSpins(countCells(scatterCells) - 3);
  }
  out.hasTreasureChest = chestCells != 0 && (chestCells & (chestCells - 1)) == 0;  // exactly one

  // 6. Paying lines, a block of lines at a time; the odds are added in bet order.
  static const LineWalk::Walk walk = LineWalk::best();
  float payout = 0.0f;
  LineRuns runs;
  for (std::size_t first = 0; first < count; first += LineRuns::kLanes) {
    const std::size_t n = std::min<std::size_t>(LineRuns::kLanes, count - first);
    LineState* const* block = kLineStates ? lines + first : nullptr;
    // Bet lines 1 to n (the game, the simulator) are walked on the constant table; the
    // writer reads the line ids as it goes, and any other lines are walked again below.
    bool standard = first == 0 && n <= static_cast<std::size_t>(Payline::kCount);
    if (standard) {
      walk(coded.codes(), jackpotTriggered, kStandardLanes, firstLanes(static_cast<int>(n)), kLineStates, runs);
      if (kLineStates) standard = LineStateWriter::write(runs, block, n);
    }
    if (standard) {
      if (!jackpotTriggered) out.hasJackpotTrigger |= jackpotSubstituted(kStandardLanes, jackpotCells, runs);
    } else if (kLineStates) {
      LaneTable own;
      for (std::size_t k = 0; k < n; ++k) own.setLine(static_cast<int>(k), block[k]->lineId);
      walk(coded.codes(), jackpotTriggered, own, own.active, true, runs);
      LineStateWriter::write(runs, block, n);
      if (!jackpotTriggered) out.hasJackpotTrigger |= jackpotSubstituted(own, jackpotCells, runs);
    }
    out.hasFiveInRow |= runs.reach[4] != 0;
    out.hasFourInRow |= (runs.reach[3] & ~runs.reach[4]) != 0;

    if (kLineStates) {
      if (coded.hasLarge()) {
        // A hand-made window with ids past the byte codes: positions name the ids themselves.
        for (std::size_t k = 0; k < n; ++k)
          for (int reel = 0; reel < kWindowReels; ++reel)
            if (runs.won[reel][k] != 0) block[k]->wonPos[reel] = coded.decode(runs.won[reel][k]);
      }
      if (jackpotPossible || miniGamePossible) [[unlikely]] {
        for (std::size_t k = 0; k < n; ++k) {
          block[k]->isJackpot = isJackpotLine(first + k);
          block[k]->isBonusMiniGame = isMiniGameLine(first + k);
        }
      }
    }
    std::size_t listed[LineRuns::kLanes];
    std::size_t listedCount = 0;
    for (std::uint32_t paying = runs.paying; paying != 0; paying &= paying - 1) {
      const auto k = static_cast<std::size_t>(__builtin_ctz(paying));
      const std::uint8_t symbol = runs.symbol[k];
      const int run = runs.run[k];
      const float odds = symbol < PayTable::kDirectIds
                             ? payTable.directPaidOdds(symbol)[run - PayTable::kMinRun]
                             : static_cast<float>(std::max(payTable.odds(coded.decode(symbol), run), 0));
      payout += odds;
      listed[listedCount] = first + k;
      listedCount += odds > 0.0f;
    }
    winning += listedCount;
    if (kLineStates)
      for (std::size_t i = 0; i < listedCount; ++i) out.lineOrder.push_back(listed[i]);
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
