/*
 * Checks how a window of three rows and five reels is scored over a chosen number of bet lines. A
 * typical test starts from a window that scores nothing, overwrites the cells it is about and runs
 * it through a helper, which numbers the lines from 1 and returns their states beside the overall
 * outcome. Payouts come from one small pay table, so an expected value is the odds of a run,
 * summed over the lines. The closing test compares the per-line evaluation with the totals-only
 * one on generated windows.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr int N = SymbolId::None;
constexpr int K = -1;  // keep the filler cell

// Every cell a different id without pay-table entry, so nothing pays or runs by itself.
ReelWindow filler() {
  ReelWindow w{};
  // Ids go from 50 at row 0, reel 0 to 64 at row 2, reel 4, clear of the pay table's ids and the
  // special symbols.
  for (int row = 0; row < kWindowRows; ++row)
    for (int reel = 0; reel < kWindowReels; ++reel) w[row][reel] = 50 + row * 5 + reel;
  return w;
}

PayTable payTable() {
  PayTable t;
  // symbol -> odds for runs 2, 3, 4, 5
  t.addSymbol(12, {0, 10, 40, 200});
  t.addSymbol(13, {2, 8, 30, 100});
  t.addSymbol(14, {1, 5, 20, 80});
  t.addSymbol(15, {0, 6, 25, 90});
  t.addSymbol(16, {-3, 0, 0, 0});
  // Three scatters take the first entry and five the third. Six run past the end and still get the
  // last one, 20.
  t.setScatterFreeSpins({5, 10, 20});
  return t;
}

struct Evaluation {
  std::vector<LineState> lines;
  SpinOutcome out;
  // lineOrder holds indices into lines, counted from 0, while ids count from 1: an order of {1, 2,
  // 0} becomes {2, 3, 1}. Repeats are kept, since a line may be listed twice.
  std::vector<int> listedIds() const {
    std::vector<int> ids;
    for (std::size_t i : out.lineOrder) ids.push_back(lines[i].lineId);
    return ids;
  }
};

Evaluation evaluate(const ReelWindow& w, int betLines, bool jackpotTriggered = false,
                    const PayTable& table = payTable()) {
  Evaluation e;
  // Sized in one go before any address is taken; growing the vector inside the loop could
  // reallocate it and leave earlier pointers dangling.
  e.lines.resize(betLines);
  std::vector<LineState*> ptrs;
  for (int i = 0; i < betLines; ++i) {
    e.lines[i].lineId = i + 1;
    ptrs.push_back(&e.lines[i]);
  }
  // With betLines 0 the pointer may be null, so the count has to keep the evaluator from reading
  // it; the comparison test makes that call.
  PaylineEvaluator::evaluate(ptrs.data(), ptrs.size(), w, table, jackpotTriggered, e.out);
  return e;
}

// Line 1 runs through row 1.
struct Line1Case {
  std::string name;
  std::array<int, 5> row1;
  bool jackpotTriggered;
  float payout;
  bool five, four, jackpotTrigger;
  // Holds the symbol ids of the reels in the run, not their positions. A run of one is recorded
  // too, as the lone 13 in SecondRegularEndsRun shows.
  std::array<int, 5> wonPos;
};

class Line1 : public ::testing::TestWithParam<Line1Case> {};

TEST_P(Line1, RunOddsFlagsAndWonPositions) {
  const Line1Case& c = GetParam();
  ReelWindow w = filler();
  for (int reel = 0; reel < 5; ++reel)
    if (c.row1[reel] != K) w[1][reel] = c.row1[reel];
  Evaluation e = evaluate(w, 1, c.jackpotTriggered);
  EXPECT_FLOAT_EQ(e.out.payout, c.payout);
  EXPECT_EQ(e.out.hasFiveInRow, c.five);
  EXPECT_EQ(e.lines[0].isFiveInRow, c.five);
  EXPECT_EQ(e.out.hasFourInRow, c.four);
  EXPECT_EQ(e.lines[0].isFourInRow, c.four);
  EXPECT_EQ(e.out.hasJackpotTrigger, c.jackpotTrigger);
  EXPECT_EQ(e.lines[0].wonPos, c.wonPos);
  // Holds because no case here has five jackpot symbols or three 8s on the line; either would list
  // the line without a payout.
  EXPECT_EQ(!e.out.lineOrder.empty(), c.payout > 0);
  EXPECT_EQ(e.out.hasNoSpecialWin, !c.five && !c.four && !c.jackpotTrigger);
}

// TwoWildsLeadFourOfFifteen: both 9s take on the 15 after them, the 3 stops the run at four, and
// the third odds entry of 15 gives 25. Five 9s set the five flag but have no regular symbol to
// take odds from. A 2 stands in for 13 in the same way and makes three 13s worth 8, but once the
// jackpot is triggered it ends the run at reel 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Line1,
    ::testing::Values(
        Line1Case{"FiveOfTwelve", {12, 12, 12, 12, 12}, false, 200, true, false, false, {12, 12, 12, 12, 12}},
        Line1Case{"TwoWildsLeadFourOfFifteen", {9, 9, 15, 15, 3}, false, 25, false, true, false, {9, 9, 15, 15, N}},
        Line1Case{"FiveWildsPayNothing", {9, 9, 9, 9, 9}, false, 0, true, false, false, {9, 9, 9, 9, 9}},
        Line1Case{"JackpotSubstitutes", {2, 13, 13, 14, K}, false, 8, false, false, true, {2, 13, 13, N, N}},
        Line1Case{"TriggeredJackpotEndsRun", {2, 13, 13, 14, K}, true, 0, false, false, false, {N, N, N, N, N}},
        Line1Case{"JackpotTriggerWithoutPay", {2, 5, K, K, K}, false, 0, false, false, true, {2, N, N, N, N}},
        Line1Case{"WildMidRun", {13, 9, 13, 12, K}, false, 8, false, false, false, {13, 9, 13, N, N}},
        Line1Case{"SecondRegularEndsRun", {13, 12, 12, 12, 12}, false, 0, false, false, false, {13, N, N, N, N}},
        Line1Case{"RunOfTwoPaysWinOdds2", {13, 13, 14, K, K}, false, 2, false, false, false, {13, 13, N, N, N}},
        Line1Case{"ZeroOddsNotCollected", {12, 12, 13, K, K}, false, 0, false, false, false, {12, 12, N, N, N}},
        Line1Case{"NegativeOddsCountZero", {16, 16, 16, 16, 16}, false, 0, true, false, false, {16, 16, 16, 16, 16}},
        Line1Case{"UnknownSymbolPaysNothing", {40, 40, 40, 40, 40}, false, 0, true, false, false, {40, 40, 40, 40, 40}},
        Line1Case{"SpecialInReel0GivesNoRun", {8, 12, 12, 12, 12}, false, 0, false, false, false, {N, N, N, N, N}},
        Line1Case{"ScatterEndsRun", {12, 12, 10, 12, 12}, false, 0, false, false, false, {12, 12, N, N, N}},
        Line1Case{"WildsThenSpecialPayNothing", {9, 9, 8, 12, 12}, false, 0, false, false, false, {9, 9, N, N, N}},
        Line1Case{"InvalidIdDoesNotExtend", {0, 0, 12, 12, 12}, false, 0, false, false, false, {N, N, N, N, N}}),
    [](const auto& info) { return info.param.name; });

TEST(PaylineEvaluator, FiveJackpotSymbolsWinWhileTriggered) {
  ReelWindow w = filler();
  w[0] = {2, 2, 2, 2, 2};  // line 3 is row 0
  Evaluation e = evaluate(w, 5, true);
  EXPECT_TRUE(e.out.hasJackpotWin);
  EXPECT_TRUE(e.lines[2].isJackpot);
  EXPECT_FALSE(e.out.hasJackpotTrigger);
  EXPECT_FLOAT_EQ(e.out.payout, 0);
  // The line is listed and counts as winning although its payout is 0, so being listed doesn't
  // mean that odds were won.
  EXPECT_EQ(e.listedIds(), std::vector<int>{3});
  EXPECT_TRUE(e.out.hasWinningLine());

  // Not triggered: the same line is still a jackpot line, and the symbols substitute.
  Evaluation idle = evaluate(w, 5, false);
  EXPECT_TRUE(idle.out.hasJackpotWin);
  EXPECT_TRUE(idle.out.hasJackpotTrigger);
  EXPECT_TRUE(idle.out.hasFiveInRow);
}

TEST(PaylineEvaluator, MiniGameLinesNeedNoAdjacencyAndListBeforePayingLines) {
  ReelWindow w = filler();
  w[1] = {12, 12, 12, 8, 8};  // line 1: pays three 12s, only two 8s
  w[2] = {8, 12, 8, 8, 64};   // line 2: three 8s, run 0
  w[0] = {8, 50, 8, 52, 8};   // line 3: three 8s apart
  Evaluation e = evaluate(w, 3);
  EXPECT_TRUE(e.out.hasBonusMiniGame);
  EXPECT_FALSE(e.lines[0].isBonusMiniGame);
  EXPECT_TRUE(e.lines[1].isBonusMiniGame);
  EXPECT_TRUE(e.lines[2].isBonusMiniGame);
  EXPECT_EQ(e.listedIds(), (std::vector<int>{2, 3, 1}));
  EXPECT_FLOAT_EQ(e.out.payout, 10);
}

TEST(PaylineEvaluator, LineListedTwiceWhenMiniGameAndPaying) {
  ReelWindow w = filler();
  // Two 13s pay 2 and three 8s start the mini-game, so index 0 goes into the order once for each
  // reason. winningLines follows the size of that order and so counts such a line twice.
  w[1] = {13, 13, 8, 8, 8};
  Evaluation e = evaluate(w, 1);
  EXPECT_EQ(e.listedIds(), (std::vector<int>{1, 1}));
  EXPECT_FLOAT_EQ(e.out.payout, 2);
}

TEST(PaylineEvaluator, ScatterFreeSpinsByCount) {
  struct Case { int scatters; bool has; int freeSpins; };
  for (const Case& c : {Case{2, false, 0}, Case{3, true, 5}, Case{5, true, 20}, Case{6, true, 20}}) {
    const int cells[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 3}, {1, 4}, {2, 0}};  // row, reel
    ReelWindow w = filler();
    for (int i = 0; i < c.scatters; ++i) w[cells[i][0]][cells[i][1]] = SymbolId::Scatter;
    Evaluation e = evaluate(w, 30);
    EXPECT_EQ(e.out.hasScatter, c.has) << c.scatters;
    EXPECT_EQ(e.out.freeSpins, c.freeSpins) << c.scatters;
    EXPECT_EQ(e.out.hasNoSpecialWin, !c.has) << c.scatters;
  }
}

TEST(PaylineEvaluator, BonusPoolGridAndLastSymbolMet) {
  ReelWindow w = filler();
  w[0][4] = 6;
  w[2][0] = 4;  // met last: row 2 after row 0
  Evaluation e = evaluate(w, 1);
  EXPECT_TRUE(e.out.hasBonusPool);
  EXPECT_EQ(e.out.bonusPoolSymbolId, 4);
  for (int row = 0; row < 3; ++row)
    for (int reel = 0; reel < 5; ++reel) {
      const int expected = (row == 0 && reel == 4) ? 6 : (row == 2 && reel == 0) ? 4 : N;
      EXPECT_EQ(e.out.bonusPool[row][reel], expected) << row << "," << reel;
    }
  EXPECT_FALSE(e.out.hasNoSpecialWin);
}

TEST(PaylineEvaluator, TreasureChestOnlyWhenExactlyOne) {
  ReelWindow w = filler();
  w[1][2] = SymbolId::TreasureChest;
  EXPECT_TRUE(evaluate(w, 1).out.hasTreasureChest);
  // Row 0 is not bet, yet this second chest turns the flag off: the count takes in the whole
  // window.
  w[0][2] = SymbolId::TreasureChest;
  EXPECT_FALSE(evaluate(w, 1).out.hasTreasureChest);
}

TEST(PaylineEvaluator, OverwritesFlagsOfReusedLinesButNotWild) {
  ReelWindow w = filler();
  w[1] = {12, 12, 12, 12, 12};
  std::vector<LineState> lines(1);
  lines[0].isJackpot = true;
  lines[0].isBonusMiniGame = true;
  lines[0].isFourInRow = true;
  lines[0].isWild = true;
  LineState* p = &lines[0];
  SpinOutcome out;
  // Leftovers that point past the single line. They have to be replaced, not added to, or a caller
  // would index out of range.
  out.lineOrder = {7, 8};
  PaylineEvaluator::evaluate(&p, 1, w, payTable(), false, out);
  EXPECT_FALSE(lines[0].isJackpot);
  EXPECT_FALSE(lines[0].isBonusMiniGame);
  EXPECT_FALSE(lines[0].isFourInRow);
  EXPECT_TRUE(lines[0].isFiveInRow);
  // Left as the caller set it, so whoever reuses lines has to reset isWild itself.
  EXPECT_TRUE(lines[0].isWild);
  EXPECT_EQ(out.lineOrder, std::vector<std::size_t>{0});
}

TEST(PaylineEvaluator, ThirtyLinesSumOdds) {
  ReelWindow w{};
  for (auto& row : w) row.fill(13);
  Evaluation e = evaluate(w, 30);
  EXPECT_FLOAT_EQ(e.out.payout, 30 * 100);
  EXPECT_EQ(e.out.lineOrder.size(), 30u);
  Evaluation three = evaluate(w, 3);
  EXPECT_FLOAT_EQ(three.out.payout, 300);
}

TEST(Payline, TableMatchesKnownLines) {
  EXPECT_EQ(Payline::rows(1), (std::array<int, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(Payline::rows(4), (std::array<int, 5>{2, 1, 0, 1, 2}));
  EXPECT_EQ(Payline::rows(26), (std::array<int, 5>{0, 2, 1, 0, 2}));
  EXPECT_EQ(Payline::rows(30), (std::array<int, 5>{0, 1, 2, 2, 0}));
  EXPECT_FALSE(Payline::isValid(0));
  EXPECT_FALSE(Payline::isValid(31));
  // No two lines alike, every row in range.
  for (int a = 1; a <= 30; ++a) {
    for (int r : Payline::rows(a)) EXPECT_TRUE(r >= 0 && r <= 2);
    for (int b = a + 1; b <= 30; ++b) EXPECT_NE(Payline::rows(a), Payline::rows(b)) << a << " " << b;
  }
}

TEST(PayTable, FirstSymbolEntryWinsAndScatterIndexRules) {
  PayTable t;
  EXPECT_TRUE(t.addSymbol(12, {1, 2, 3, 4}));
  EXPECT_FALSE(t.addSymbol(12, {9, 9, 9, 9}));
  t.addSymbol(5000, {0, 7, 0, 0});
  t.addSymbol(-4, {0, 0, 6, 0});
  EXPECT_EQ(t.odds(12, 5), 4);
  EXPECT_EQ(t.odds(12, 1), 0);
  EXPECT_EQ(t.odds(12, 6), 0);
  EXPECT_EQ(t.odds(5000, 3), 7);
  EXPECT_EQ(t.odds(-4, 4), 6);
  EXPECT_EQ(t.odds(99, 3), 0);
  EXPECT_EQ(t.scatterFreeSpins(0), 0);  // empty list
  t.setScatterFreeSpins({5, 10, 20});
  EXPECT_EQ(t.scatterFreeSpins(-1), 0);
  // The argument is an index into the list, not a number of scatters: 1 gives the second entry, a
  // negative one gives 0 and one past the end the last.
  EXPECT_EQ(t.scatterFreeSpins(1), 10);
  EXPECT_EQ(t.scatterFreeSpins(99), 20);
}

}  // namespace

namespace {

// The simulator's totals-only form must say what the game's form says, for every count of
// bet lines: seeded windows with runs copied along the rows, specials, ids no pay table
// names and ids past the byte codes.
TEST(PaylineEvaluator, TotalsOnlyAgreesWithTheLineStates) {
  std::uint32_t seed = 2027;
  // Unsigned arithmetic wraps, so the fixed seed gives the same windows in every run. The shift
  // drops the low bits, which repeat quickly in such a generator (the lowest just alternates) and
  // would spoil next() % 2.
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
  const int odd[] = {0, -1, -99, 300, 70000};
  const int special[] = {1, 2, 2, 3, 5, 7, 8, 8, 9, 9, 9, 10, 10};
  int compared = 0;
  for (int trial = 0; trial < 400; ++trial) {
    // Zeroed because the copying below may read a row that isn't filled yet: row 0 can pick row 2
    // and take over a 0.
    ReelWindow w{};
    for (int row = 0; row < kWindowRows; ++row)
      for (int reel = 0; reel < kWindowReels; ++reel) {
        const std::uint32_t k = next() % 100;
        // On reels 1 to 4, 35 percent of cells copy a random row of the reel before, 5 percent
        // take an odd id, 30 a special one and 30 an id from 11 to 17. Reel 0 has nothing to copy,
        // so there k below 40 gives an odd id.
        w[row][reel] = reel > 0 && k < 35 ? w[next() % 3][reel - 1]
                       : k < 40           ? odd[next() % 5]
                       : k < 70           ? special[next() % 13]
                                          : 11 + static_cast<int>(next() % 7);
      }
    const bool jackpotTriggered = next() % 2;
    for (int betLines = 0; betLines <= Payline::kCount; ++betLines) {
      const Evaluation full = evaluate(w, betLines, jackpotTriggered);
      SpinOutcome totals;
      totals.lineOrder = {3};  // left empty whatever it held
      PaylineEvaluator::evaluateTotals(betLines, w, payTable(), jackpotTriggered, totals);
      const SpinOutcome& a = full.out;
      const std::string where = "trial " + std::to_string(trial) + ", " + std::to_string(betLines) + " lines";
      ASSERT_EQ(totals.winningLines, a.lineOrder.size()) << where;
      ASSERT_EQ(a.winningLines, a.lineOrder.size()) << where;
      ASSERT_TRUE(totals.lineOrder.empty()) << where;
      // Compared exactly: the odds are whole numbers and their sums are small enough for a float
      // to hold without rounding.
      ASSERT_EQ(totals.payout, a.payout) << where;
      ASSERT_EQ(totals.freeSpins, a.freeSpins) << where;
      ASSERT_EQ(totals.bonusPool, a.bonusPool) << where;
      ASSERT_EQ(totals.bonusPoolSymbolId, a.bonusPoolSymbolId) << where;
      const std::array<bool, 10> flagsA = {a.hasTreasureChest, a.hasJackpotWin, a.hasJackpotTrigger, a.hasBonusMiniGame,
                                           a.hasBonusPool, a.hasScatter, a.hasFourInRow, a.hasFiveInRow,
                                           a.hasNoSpecialWin, a.hasWinningLine()};
      const std::array<bool, 10> flagsT = {totals.hasTreasureChest, totals.hasJackpotWin, totals.hasJackpotTrigger,
                                           totals.hasBonusMiniGame, totals.hasBonusPool, totals.hasScatter,
                                           totals.hasFourInRow, totals.hasFiveInRow, totals.hasNoSpecialWin,
                                           totals.hasWinningLine()};
      ASSERT_EQ(flagsT, flagsA) << where;
      // Adds 1 for each comparison with a listed line, out of 400 times 31, to show that the loop
      // isn't just comparing empty results.
      compared += a.winningLines > 0;
    }
  }
  EXPECT_GT(compared, 2000);  // the table of windows does reach paying and special lines
  // Counts outside 0 to 30 are held to the thirty lines there are.
  ReelWindow w{};
  for (auto& row : w) row.fill(13);
  SpinOutcome many, none;
  PaylineEvaluator::evaluateTotals(99, w, payTable(), false, many);
  PaylineEvaluator::evaluateTotals(-4, w, payTable(), false, none);
  EXPECT_EQ(many.winningLines, 30u);
  EXPECT_FLOAT_EQ(many.payout, 30 * 100);
  EXPECT_EQ(none.winningLines, 0u);
  EXPECT_FLOAT_EQ(none.payout, 0.0f);
}

}  // namespace
