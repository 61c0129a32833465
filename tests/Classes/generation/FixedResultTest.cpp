#include <gtest/gtest.h>

#include "Classes/logic/Payline.h"
#include "GenerationFixtures.h"

using namespace generation_test;

namespace {

// Draws a random window, then applies the fixed results with scripted numbers, so each
// case shows exactly which cells change and how many numbers the stage uses.
class FixedResultTest : public ::testing::Test {
 protected:
  FixedResultTest() : settings_(uniformSettings()), random_(7), gen_(settings_, random_) {
    gen_.state() = neutralState();
    gen_.state().inRoomScene = true;
  }

  // Returns the window before the fixed results; leaves the generator after them.
  GenerationOutcome run(int spin, int lines, std::vector<std::uint32_t> numbers) {
    gen_.setSource(random_);
    gen_.state().spinTimes = spin;
    gen_.state().betLines = lines;
    gen_.generateWindow();
    GenerationOutcome before = gen_.outcome();
    scripted_ = ScriptedSource(std::move(numbers));
    gen_.setSource(scripted_);
    gen_.applyFixedResults();
    return before;
  }

  // Cells of `lineId` on reels first..last must hold `id`.
  void expectLine(int lineId, int first, int last, int id) {
    const auto& rows = Payline::rows(lineId);
    for (int reel = first; reel <= last; ++reel)
      EXPECT_EQ(gen_.outcome().cell(reel, rows[reel]), id) << "line " << lineId << " reel " << reel;
  }
  int changedCells(const GenerationOutcome& before) const {
    int n = 0;
    for (int i = 0; i < 15; ++i) n += before.window[i] != gen_.outcome().window[i];
    return n;
  }

  ReelSettings settings_;
  Mt19937Source random_;
  ScriptedSource scripted_;
  ReelGenerator gen_;
};

TEST_F(FixedResultTest, FourOfAKindOnSpinSeven) {
  // L = 2 % 5 + 1 = 3 (row 0); symbol = 3 % (15 - 10) + 11 = 14.
  auto before = run(7, 5, {2, 3});
  expectLine(3, 0, 3, 14);
  EXPECT_EQ(gen_.outcome().cell(4, 0), before.cell(4, 0));
  EXPECT_EQ(scripted_.consumed(), 2u);
}

TEST_F(FixedResultTest, FiveOfAKindWithOneLineDrawsNoLine) {
  run(34, 1, {4});
  expectLine(1, 0, 4, 15);
  EXPECT_EQ(scripted_.consumed(), 1u);
}

TEST_F(FixedResultTest, SpinFortyWithOneLineFillsOnlyLineOne) {
  auto before = run(40, 1, {0});
  expectLine(1, 0, 4, 11);
  EXPECT_LE(changedCells(before), 5);
  EXPECT_EQ(scripted_.consumed(), 1u);
}

TEST_F(FixedResultTest, SpinFortyWritesTheSecondLineOverTheFirst) {
  // L = 1 with symbol 12; M = 3 % 5 + 1 = 4 (rows 2 1 0 1 2) with symbol 13: the lines
  // cross at reels 1 and 3 of row 1, which take the second symbol.
  run(40, 5, {0, 1, 3, 2});
  expectLine(4, 0, 4, 13);
  EXPECT_EQ(gen_.outcome().cell(0, 1), 12);
  EXPECT_EQ(gen_.outcome().cell(2, 1), 12);
  EXPECT_EQ(gen_.outcome().cell(4, 1), 12);
  EXPECT_EQ(scripted_.consumed(), 4u);
}

TEST_F(FixedResultTest, MiniGameAndJackpotScripts) {
  auto before = run(46, 2, {1});  // L = 2 (row 2)
  expectLine(2, 0, 2, 8);
  EXPECT_EQ(gen_.outcome().cell(3, 2), before.cell(3, 2));

  before = run(70, 1, {0});
  expectLine(1, 0, 1, 11);
  EXPECT_EQ(gen_.outcome().cell(2, 1), 2);
  EXPECT_EQ(scripted_.consumed(), 1u);
}

TEST_F(FixedResultTest, BonusPoolScriptOnlyWhenNoneShownAndPoolIdle) {
  settings_.weights[3] = {0, 0, 0, 0, 0};  // keep the drawn window free of pool symbols
  auto before = run(22, 1, {7, 5});        // reel 2, row 2
  EXPECT_EQ(gen_.outcome().cell(2, 2), 3);
  EXPECT_EQ(changedCells(before), before.cell(2, 2) == 3 ? 0 : 1);

  gen_.state().bonusPoolCollected[1] = true;  // pool running
  before = run(115, 1, {7, 5});
  EXPECT_EQ(changedCells(before), 0);
  EXPECT_EQ(scripted_.consumed(), 0u);
}

TEST_F(FixedResultTest, UnscriptedSpinOnlyPicksTheLine) {
  auto before = run(8, 30, {17});
  EXPECT_EQ(changedCells(before), 0);
  EXPECT_EQ(scripted_.consumed(), 1u);
}

// Every scripted spin number with five lines: L = (2 % 5) + 1 = 3 (row 0), then the
// regular symbol 3 % 5 + 11 = 14 where one is drawn. Neighbouring numbers change nothing.
struct ScriptCase {
  int spin;
  int firstReel, lastReel;  // cells of line 3 that change
  int id;                   // what they hold; 0: nothing changes
  std::size_t numbers;      // numbers the stage uses
};

TEST_F(FixedResultTest, EverySpinNumberOfTheTableDoesItsOwnOutcome) {
  const ScriptCase cases[] = {
      {7, 0, 3, 14, 2},   {58, 0, 3, 14, 2},  {80, 0, 3, 14, 2},  {88, 0, 3, 14, 2},
      {105, 0, 3, 14, 2}, {150, 0, 3, 14, 2}, {34, 0, 4, 14, 2},  {135, 0, 4, 14, 2},
      {46, 0, 2, 8, 1},   {124, 0, 2, 8, 1},  {6, 0, 0, 0, 1},    {14, 0, 0, 0, 1},
      {71, 0, 0, 0, 1},   {136, 0, 0, 0, 1},  {151, 0, 0, 0, 1},  {1000, 0, 0, 0, 1},
  };
  for (const ScriptCase& c : cases) {
    auto before = run(c.spin, 5, {2, 3});
    if (c.id != 0) {
      expectLine(3, c.firstReel, c.lastReel, c.id);
      for (int reel = c.lastReel + 1; reel < 5; ++reel)
        EXPECT_EQ(gen_.outcome().cell(reel, 0), before.cell(reel, 0)) << "spin " << c.spin;
    } else {
      EXPECT_EQ(changedCells(before), 0) << "spin " << c.spin;
    }
    EXPECT_EQ(scripted_.consumed(), c.numbers) << "spin " << c.spin;
  }
  // 70: two regular symbols, then the jackpot symbol on reel 2 of the line.
  run(70, 5, {2, 3});
  expectLine(3, 0, 1, 14);
  expectLine(3, 2, 2, 2);
  // 13 and 95 leave exactly three placed scatters beside the ones that stayed.
  for (int spin : {13, 95}) {
    run(spin, 5, {2, 0, 0, 1, 1, 2, 2});
    EXPECT_EQ(gen_.outcome().cell(0, 0), 10);
    EXPECT_EQ(gen_.outcome().cell(1, 1), 10);
    EXPECT_EQ(gen_.outcome().cell(2, 2), 10);
  }
}

struct RescueCase {
  int level;
  float coins, bet;
  int remain;
  bool applies;
};

TEST_F(FixedResultTest, FiveOfAKindRescueAndScriptBothApplyScriptLast) {
  const RescueCase cases[] = {
      {10, 50, 100, 2, true},
      {9, 50, 100, 2, false},    // level too low
      {10, 100, 100, 2, false},  // exactly 200 is not below
      {10, 50, 100, 0, false},   // none left
  };
  for (const RescueCase& c : cases) {
    gen_.state().userLevel = c.level;
    gen_.state().totalCoin = c.coins;
    gen_.state().betCoinTotal = c.bet;
    gen_.state().fixedFiveOfAKindRemain = c.remain;
    // L = 1 (one line); rescue symbol 12 on line 1, then the spin-7 script puts 13 on
    // reels 0 to 3 of the same line.
    run(7, 1, c.applies ? std::vector<std::uint32_t>{1, 2} : std::vector<std::uint32_t>{2});
    expectLine(1, 0, 3, 13);
    if (c.applies) {
      EXPECT_EQ(gen_.outcome().cell(4, 1), 12);
    }
    EXPECT_EQ(gen_.state().fixedFiveOfAKindRemain, c.applies ? c.remain - 1 : c.remain);
    EXPECT_EQ(scripted_.remaining(), 0u);
  }
}

TEST(FixedResultScatter, SpinThirteenMovesScattersAnywhereWithOneLine) {
  // Only the scatter weighs, so each reel draws 10, 10 and the replaced 15.
  ReelSettings s = uniformSettings(0);
  s.weights.clear();
  s.present.clear();
  s.addSymbol(10, {1, 1, 1, 1, 1});
  s.symbolEntryCount = 15;
  std::vector<std::uint32_t> numbers(15, 0);
  // Placements (reel, row): (0,1) holds a scatter -> drawn again; (0,0), (4,2), (2,0).
  for (std::uint32_t n : {0u, 1u, 0u, 0u, 4u, 2u, 2u, 0u}) numbers.push_back(n);
  ScriptedSource src(numbers);
  ReelGenerator gen(s, src);
  gen.state() = neutralState();
  gen.state().inRoomScene = true;
  gen.state().spinTimes = 13;
  gen.state().betLines = 1;
  gen.generateOutcome();
  EXPECT_EQ(src.remaining(), 0u);
  const auto& o = gen.outcome();
  // Row 0 of every reel lost its scatter, then (0,0) and (2,0) got one back.
  const int expected[5][3] = {{10, 10, 15}, {11, 10, 15}, {10, 10, 15}, {11, 10, 15}, {11, 10, 10}};
  for (int reel = 0; reel < 5; ++reel)
    for (int row = 0; row < 3; ++row) EXPECT_EQ(o.cell(reel, row), expected[reel][row]) << reel << "," << row;
}

TEST(FixedResultScatter, SkippedOutsideTheRoomScene) {
  ReelSettings s = uniformSettings();
  Mt19937Source a(3), b(3);
  ReelGenerator inRoom(s, a), atEntry(s, b);
  for (ReelGenerator* g : {&inRoom, &atEntry}) {
    g->state() = neutralState();
    g->state().spinTimes = 34;
    g->state().betLines = 1;
  }
  inRoom.state().inRoomScene = true;
  inRoom.generateOutcome();
  atEntry.generateOutcome();
  const auto& row1 = Payline::rows(1);
  bool fiveInRow = true;
  for (int reel = 1; reel < 5; ++reel)
    fiveInRow = fiveInRow && inRoom.outcome().cell(reel, row1[reel]) == inRoom.outcome().cell(0, 1);
  EXPECT_TRUE(fiveInRow);
  EXPECT_NE(a.next(), b.next());  // the room scene used one more number
}

}  // namespace
