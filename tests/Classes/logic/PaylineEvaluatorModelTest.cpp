// The evaluator against a plain model of the rules, written cell by cell as the rules read,
// on seeded hand-made windows: every line's state and the whole outcome must agree.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/logic/LineState.h"
#include "Classes/logic/PayTable.h"
#include "Classes/logic/Payline.h"
#include "Classes/logic/PaylineEvaluator.h"
#include "Classes/logic/SymbolId.h"

namespace {

// What the model expects: the lines in the order of the bet and the outcome for the whole window.
struct ModelResult {
  std::vector<LineState> lines;
  SpinOutcome out;
};

// The bet is copied, so line ids and isWild come through unchanged while the other line fields are
// worked out anew. Lines enter lineOrder in three passes, first jackpots, then mini games, then
// paying runs, and the evaluator must give the same order.
ModelResult model(const ReelWindow& w, const std::vector<LineState>& bet, const PayTable& table, bool triggered) {
  ModelResult m{bet, {}};
  SpinOutcome& o = m.out;
  // Counts a symbol on all five cells of the line, with no need for the cells to be neighbours.
  auto cellsOn = [&](const LineState& l, int id) {
    int n = 0;
    for (int reel = 0; reel < 5; ++reel) n += w[Payline::rows(l.lineId)[reel]][reel] == id;
    return n;
  };
  for (std::size_t i = 0; i < m.lines.size(); ++i) {
    m.lines[i].isJackpot = cellsOn(m.lines[i], SymbolId::Jackpot) == 5;
    if (m.lines[i].isJackpot) o.hasJackpotWin = true, o.lineOrder.push_back(i);
  }
  for (std::size_t i = 0; i < m.lines.size(); ++i) {
    m.lines[i].isBonusMiniGame = cellsOn(m.lines[i], SymbolId::MiniGame) >= 3;
    if (m.lines[i].isBonusMiniGame) o.hasBonusMiniGame = true, o.lineOrder.push_back(i);
  }
  int scatters = 0, chests = 0;
  for (int row = 0; row < 3; ++row)
    for (int reel = 0; reel < 5; ++reel) {
      const int s = w[row][reel];
      scatters += s == SymbolId::Scatter;
      chests += s == SymbolId::TreasureChest;
      o.bonusPool[row][reel] = SymbolId::isBonusPool(s) ? s : SymbolId::None;
      // The cells are read row by row, so with several different pool symbols the last one read
      // gives the id.
      if (SymbolId::isBonusPool(s)) o.hasBonusPool = true, o.bonusPoolSymbolId = s;
    }
  // Three scatters read entry 0 and five read entry 2, which in the table below are 5 and 20 free
  // spins.
  if (scatters >= 3) o.hasScatter = true, o.freeSpins = table.scatterFreeSpins(scatters - 3);
  // Exactly one chest counts; two in a window give nothing.
  o.hasTreasureChest = chests == 1;
  for (std::size_t i = 0; i < m.lines.size(); ++i) {
    LineState& l = m.lines[i];
    int symbol = 0, run = 0;
    l.wonPos.fill(SymbolId::None);
    for (int reel = 0; reel < 5; ++reel) {
      const int s = w[Payline::rows(l.lineId)[reel]][reel];
      // The first regular symbol becomes the line's symbol. Substitutes before it leave it unset,
      // so Wild, Wild, 12, 12 is a run of four 12s.
      if (symbol == 0 && s >= SymbolId::FirstRegular) symbol = s;
      // Once the jackpot has triggered, its symbol no longer stands in for others and ends the
      // run.
      const bool jackpotSubstitute = s == SymbolId::Jackpot && !triggered;
      // An id below 1 is no symbol at all: it never matches the unset line symbol.
      if ((s != symbol || s < 1) && s != SymbolId::Wild && !jackpotSubstitute) break;
      l.wonPos[reel] = s;
      ++run;
      // This is set as soon as the run reaches such a cell, even if the run is too short to pay.
      if (jackpotSubstitute) o.hasJackpotTrigger = true;
    }
    // The flags follow the length alone, so five wilds in a row set isFiveInRow although no
    // regular symbol is there to pay.
    l.isFiveInRow = run == 5;
    l.isFourInRow = run == 4;
    o.hasFiveInRow |= l.isFiveInRow;
    o.hasFourInRow |= l.isFourInRow;
    const int odds = run >= 2 && symbol != 0 ? table.odds(symbol, run) : 0;
    // Odds of zero or less neither pay nor list the line.
    if (odds >= 1) o.payout += static_cast<float>(odds), o.lineOrder.push_back(i);
  }
  o.hasNoSpecialWin = !(o.hasBonusMiniGame || o.hasBonusPool || o.hasFiveInRow || o.hasFourInRow ||
                        o.hasJackpotTrigger || o.hasJackpotWin || o.hasScatter || o.hasTreasureChest);
  // This counts entries, not different lines: a line with a mini game and a paying run counts
  // twice.
  o.winningLines = o.lineOrder.size();
  return m;
}

// Besides ordinary rows the table has odds of zero and below, and ids on both sides of 127, above
// one byte and above 16 bits, so an evaluator that narrows ids is caught.
PayTable table() {
  PayTable t;
  t.addSymbol(0, {7, 7, 7, 7});  // a run of substitutes only still pays nothing
  t.addSymbol(11, {1, 3, 9, 27});
  t.addSymbol(12, {0, 10, 40, 200});
  t.addSymbol(13, {2, 8, 30, 100});
  t.addSymbol(14, {-2, 5, 0, 80});
  t.addSymbol(15, {4, 6, 25, 90});
  t.addSymbol(127, {3, 3, 3, 3});
  t.addSymbol(128, {5, 6, 7, 8});
  t.addSymbol(300, {11, 12, 13, 14});
  t.addSymbol(70000, {21, 22, 23, 24});
  t.setScatterFreeSpins({5, 10, 20});
  return t;
}

std::string describe(const ReelWindow& w) {
  std::string s;
  for (const auto& row : w) {
    for (int c : row) s += std::to_string(c) + " ";
    s += "/ ";
  }
  return s;
}

TEST(PaylineEvaluatorModel, EveryLineAndTheOutcomeAgreeOnHandMadeWindows) {
  std::uint32_t seed = 99;
  // The fixed seed repeats the same windows in each run, so a trial number in a message finds its
  // window again. The low eight bits are dropped because they vary least in such a generator.
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
  const int odd[] = {0, -1, -99, 127, 128, 239, 240, 300, 70000};
  // Repeated entries are weights: 9 is drawn three times in thirteen.
  const int special[] = {1, 2, 2, 3, 5, 7, 8, 8, 9, 9, 9, 10, 10};
  const PayTable t = table();
  int paying = 0, triggers = 0, fives = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    ReelWindow w{};
    const std::uint32_t oddShare = trial % 3 == 0 ? 25 : 3;  // some windows full of odd ids, most with few
    for (int row = 0; row < 3; ++row)
      for (int reel = 0; reel < 5; ++reel) {
        const std::uint32_t k = next() % 100;
        // From the second reel on, 40 in 100 cells copy a cell of the reel before, from any row,
        // as lines change rows between reels. Without that, long runs would be rare.
        w[row][reel] = reel > 0 && k < 40 ? w[next() % 3][reel - 1]
                       : k < 40 + oddShare ? odd[next() % 9]
                       : k < 70            ? special[next() % 13]
                                           : 11 + static_cast<int>(next() % 5);
      }
    const bool triggered = next() % 3 == 0;
    // Lines 1 to n mostly (as the game bets); else any ids in any order, repeated, past 32.
    std::vector<LineState> bet(next() % 4 == 0 ? next() % 46 : next() % 31);
    const bool ordered = next() % 2 == 0;
    for (std::size_t i = 0; i < bet.size(); ++i) {
      bet[i].lineId = ordered && i < 30 ? static_cast<int>(i) + 1 : 1 + static_cast<int>(next() % 30);
      bet[i].isWild = next() % 2;  // left alone
      // Leftovers of an earlier spin, which the evaluator has to overwrite along with the 7s in
      // wonPos.
      bet[i].isJackpot = bet[i].isFourInRow = next() % 2;
      bet[i].wonPos = {7, 7, 7, 7, 7};
    }
    const ModelResult expected = model(w, bet, t, triggered);

    std::vector<LineState> lines = bet;
    std::vector<LineState*> ptrs;
    // The pointers go into lines, which must not grow after this.
    for (LineState& l : lines) ptrs.push_back(&l);
    SpinOutcome out;
    // An old entry that has to be gone afterwards, as lineOrder is compared as a whole.
    out.lineOrder = {42};
    PaylineEvaluator::evaluate(ptrs.data(), ptrs.size(), w, t, triggered, out);

    const std::string where = "trial " + std::to_string(trial) + ": " + describe(w) + (triggered ? "triggered" : "");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const LineState &a = lines[i], &e = expected.lines[i];
      ASSERT_EQ(a.wonPos, e.wonPos) << where << " line " << i;
      ASSERT_EQ((std::array<bool, 5>{a.isJackpot, a.isBonusMiniGame, a.isFourInRow, a.isFiveInRow, a.isWild}),
                (std::array<bool, 5>{e.isJackpot, e.isBonusMiniGame, e.isFourInRow, e.isFiveInRow, e.isWild}))
          << where << " line " << i;
      ASSERT_EQ(a.lineId, e.lineId);
    }
    const SpinOutcome& e = expected.out;
    // The sums are small whole numbers, which a float holds exactly, so plain equality is enough.
    ASSERT_EQ(out.payout, e.payout) << where;
    ASSERT_EQ(out.lineOrder, e.lineOrder) << where;
    ASSERT_EQ(out.winningLines, e.winningLines) << where;
    ASSERT_EQ(out.freeSpins, e.freeSpins) << where;
    ASSERT_EQ(out.bonusPool, e.bonusPool) << where;
    ASSERT_EQ(out.bonusPoolSymbolId, e.bonusPoolSymbolId) << where;
    ASSERT_EQ((std::array<bool, 9>{out.hasTreasureChest, out.hasJackpotWin, out.hasJackpotTrigger, out.hasBonusMiniGame,
                                   out.hasBonusPool, out.hasScatter, out.hasFourInRow, out.hasFiveInRow,
                                   out.hasNoSpecialWin}),
              (std::array<bool, 9>{e.hasTreasureChest, e.hasJackpotWin, e.hasJackpotTrigger, e.hasBonusMiniGame,
                                   e.hasBonusPool, e.hasScatter, e.hasFourInRow, e.hasFiveInRow, e.hasNoSpecialWin}))
        << where;
    paying += e.payout > 0;
    triggers += e.hasJackpotTrigger;
    fives += e.hasFiveInRow;
  }
  // The windows do reach what the rules distinguish.
  EXPECT_GT(paying, 600);
  EXPECT_GT(triggers, 100);
  EXPECT_GT(fives, 50);
}

}  // namespace
