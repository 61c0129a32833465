#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/logic/generation/SeededSource.h"
#include "GenerationFixtures.h"

using namespace generation_test;

namespace {

// Weights chosen so each id owns a distinct range of targets.
ReelSettings drawSettings() {
  ReelSettings s = uniformSettings(0);
  s.weights.clear();
  s.present.clear();
  s.addSymbol(1, {5, 5, 5, 5, 5});
  s.addSymbol(2, {4, 4, 4, 4, 4});
  s.addSymbol(3, {3, 3, 3, 3, 3});
  s.addSymbol(4, {100, 100, 100, 100, 100});  // never visited: 3 stands for the class
  s.addSymbol(8, {2, 2, 2, 2, 2});
  s.addSymbol(9, {1, 1, 1, 1, 1});
  s.addSymbol(10, {1, 1, 1, 1, 1});
  for (int id = 11; id <= 15; ++id) s.addSymbol(id, {10, 10, 10, 10, 10});
  return s;
}

struct DrawCase {
  int reel;
  bool chestDrawn, jackpotDrawn, bonusPoolDrawn, jackpotTriggered;
  std::uint32_t random;
  int expected;
};

TEST(WeightedDraw, WalksIdsInOrderWithEligibility) {
  // Reel 0, nothing drawn: 2 (4) + class (3) + 8..15 (54) = 61; target = r % 61 + 1.
  // Reel 2 adds the chest (5) in front: 66.
  const DrawCase cases[] = {
      {0, false, false, false, false, 0, 2},        // target 1: jackpot symbol
      {0, false, false, false, false, 3, 2},        // target 4: last of the jackpot range
      {0, false, false, false, false, 4, 7},        // target 5: the bonus-pool class answers 7
      {0, false, false, false, false, 7, 8},        // target 8
      {0, false, false, false, false, 60, 15},      // target 61: last id
      {0, false, false, false, false, 61, 2},       // wraps: 61 % 61 = 0
      {2, false, false, false, false, 0, 1},        // the chest only on the middle reel
      {2, false, false, false, false, 65, 15},      // sum 66 there
      {2, true, false, false, false, 0, 2},         // chest already drawn: sum back to 61
      {1, false, false, false, false, 0, 2},        // no chest on reel 1
      {0, false, true, false, false, 0, 7},         // idle jackpot drawn once: sum 57
      {0, false, true, false, true, 0, 2},          // triggered jackpot stays eligible
      {0, false, false, true, false, 4, 8},         // class skipped: sum 58, target 5 -> 8
  };
  ReelSettings settings = drawSettings();
  for (const DrawCase& c : cases) {
    ScriptedSource src({c.random});
    ReelGenerator gen(settings, src);
    gen.state() = neutralState();
    gen.state().jackpotTriggered = c.jackpotTriggered;
    EXPECT_EQ(gen.generateSymbolIdWeighted(c.reel, c.chestDrawn, c.jackpotDrawn, c.bonusPoolDrawn, 1.0f),
              c.expected)
        << "reel " << c.reel << " random " << c.random;
    EXPECT_EQ(src.consumed(), 1u);
  }
}

// Two-symbol room (ids 11, 12 at weight 10) drawn through a scripted window: reel 0 draws
// 11, 12, 11, so on reel 1 both ids have appeared and carry the multiplier.
struct MultiplierCase {
  float multiplier;
  std::uint32_t random;  // for the first cell of reel 1
  int expected;
};

TEST(WeightedDraw, MultiplierBendsRepeatedIdsOffReelZeroRoundingHalfAwayFromZero) {
  const MultiplierCase cases[] = {
      {1.5f, 14, 11},   // 15 + 15: target 15 is still 11
      {1.5f, 15, 12},
      {1.25f, 12, 11},  // 12.5 rounds to 13: target 13 is 11
      {1.25f, 13, 12},
      {1.0f, 9, 11},    // unbent: 10 + 10
      {1.0f, 10, 12},
  };
  for (const MultiplierCase& c : cases) {
    ReelSettings s = uniformSettings(0);
    s.weights.clear();
    s.present.clear();
    s.addSymbol(11, {10, 10, 10, 10, 10});
    s.addSymbol(12, {10, 10, 10, 10, 10});
    s.winChance.assign(14, c.multiplier);
    // Reel 0 draws against an unbent sum of 20 even though the counts are above 0.
    ScriptedSource src({0, 10, 0, c.random});
    ReelGenerator gen(s, src);
    gen.state() = neutralState();
    gen.state().numberOfSymbols = 12;
    gen.state().userLevel = 50;  // case 11
    EXPECT_FLOAT_EQ(gen.getWinChance(), c.multiplier);
    EXPECT_THROW(gen.generateWindow(), ScriptedSource::Exhausted);
    EXPECT_EQ(gen.outcome().cell(0, 0), 11);
    EXPECT_EQ(gen.outcome().cell(0, 1), 12);
    EXPECT_EQ(gen.outcome().cell(0, 2), 11);
    EXPECT_EQ(gen.outcome().cell(1, 0), c.expected) << "multiplier " << c.multiplier;
  }
}

TEST(WeightedDraw, AppearanceCountSelectsTheWeight) {
  // Id 11 is heavy from its fifth appearance on; 12 is flat. No multiplier (level 100).
  ReelSettings s = uniformSettings(0);
  s.weights.clear();
  s.present.clear();
  s.addSymbol(11, {1, 1, 1, 1, 90});
  s.addSymbol(12, {10, 10, 10, 10, 10});
  for (std::uint32_t last : {89u, 90u}) {
    // Reel 0: 11, 11, (11 -> 12); reel 1: 11, 11, (11 -> 12). Then 11 has appeared four
    // times: reel 2 row 0 draws from 90 + 10.
    ScriptedSource src({0, 0, 0, 0, 0, 0, last});
    ReelGenerator gen(s, src);
    gen.state() = neutralState();
    gen.state().numberOfSymbols = 12;
    EXPECT_THROW(gen.generateWindow(), ScriptedSource::Exhausted);
    EXPECT_EQ(gen.outcome().cell(0, 2), 12);
    EXPECT_EQ(gen.outcome().cell(1, 2), 12);
    EXPECT_EQ(gen.outcome().cell(2, 0), last == 89u ? 11 : 12);
  }
}

TEST(CellRule, ThirdEqualIdIsReplacedByTheHighestOtherId) {
  ReelSettings s = uniformSettings();
  // Reel 0 draws 12, 12, 12 -> 15; reel 1 draws 15, 15, 15 -> 14.
  // Sum on reel 0 is 10 per eligible id: ids 2, class, 8..15 = 10 ids -> 100.
  auto target = [](int idx) { return static_cast<std::uint32_t>(idx * 10); };  // idx-th eligible
  // Eligible order on reels 0/1: 2, class, 8, 9, 10, 11, 12, 13, 14, 15.
  ScriptedSource src({target(6), target(6), target(6), target(9), target(9), target(9)});
  ReelGenerator gen(s, src);
  gen.state() = neutralState();
  EXPECT_THROW(gen.generateWindow(), ScriptedSource::Exhausted);
  const auto& o = gen.outcome();
  EXPECT_EQ(o.cell(0, 0), 12);
  EXPECT_EQ(o.cell(0, 1), 12);
  EXPECT_EQ(o.cell(0, 2), 15);
  EXPECT_EQ(o.cell(1, 0), 15);
  EXPECT_EQ(o.cell(1, 1), 15);
  EXPECT_EQ(o.cell(1, 2), 14);
}

TEST(CellRule, ReplacementInTheBonusPoolRangeBecomesABonusPoolChoice) {
  // A room of eight ids where only the mini-game symbol weighs: 8, 8, then 7 -> pool.
  ReelSettings s = uniformSettings(0);
  s.weights.clear();
  s.present.clear();
  s.addSymbol(8, {1, 1, 1, 1, 1});
  ScriptedSource src({0, /*pool try*/ 1});
  ReelGenerator gen(s, src);
  gen.state() = neutralState();
  gen.state().numberOfSymbols = 8;
  EXPECT_EQ(gen.generateSymbolId(8, 8, 0, false, false, false, 1.0f), 4);
  EXPECT_EQ(src.consumed(), 2u);
  EXPECT_FALSE(ReelGenerator::isContinuousSameSymbol(8, 7, 8));
  EXPECT_TRUE(ReelGenerator::isContinuousSameSymbol(8, 8, 8));
}

struct PoolCase {
  std::array<bool, 5> collected;  // ids 3..7
  std::vector<std::uint32_t> randoms;
  int expected;
  std::size_t consumed;
};

TEST(BonusPoolChoice, TriesFourTimesThenScansThenRepeats) {
  const PoolCase cases[] = {
      {{false, false, false, false, false}, {2}, 5, 1},
      {{true, false, false, false, false}, {0, 0, 5}, 4, 3},         // 5 & 3 = 1 -> 4
      {{true, true, true, true, false}, {0, 1, 2, 3}, 7, 4},         // tries miss: scan finds 7
      {{true, true, false, true, true}, {4, 5, 7, 6}, 5, 4},         // fourth try hits 5
      {{true, true, true, true, true}, {0, 1, 2, 7}, 6, 4},          // all collected: last try
  };
  ReelSettings settings = uniformSettings();
  for (const PoolCase& c : cases) {
    ScriptedSource src(c.randoms);
    ReelGenerator gen(settings, src);
    gen.state() = neutralState();
    gen.state().bonusPoolCollected = c.collected;
    EXPECT_EQ(gen.generateSymbolIdBonusPool(), c.expected);
    EXPECT_EQ(src.consumed(), c.consumed);
    bool allCollected = true;
    for (bool b : c.collected) allCollected = allCollected && b;
    EXPECT_EQ(gen.isBonusPoolAvaliable(), !allCollected);
  }
}

TEST(WeightedDraw, ZeroTotalIsReportedAndConsumesNothing) {
  ReelSettings s = uniformSettings(0);
  ScriptedSource src;
  ReelGenerator gen(s, src);
  gen.state() = neutralState();
  gen.generateWindow();
  EXPECT_TRUE(gen.outcome().weightFault);
  EXPECT_EQ(src.consumed(), 0u);
  EXPECT_NE(s.validate(15).find("positive weight"), std::string::npos);
}

TEST(ReelSettingsValidate, NamesTheProblem) {
  ReelSettings s = uniformSettings();
  EXPECT_EQ(s.validate(15), "");
  ReelSettings fewEntries = s;
  fewEntries.symbolEntryCount = 10;
  EXPECT_NE(fewEntries.validate(15).find("symbolConfigs has 10 entries"), std::string::npos);
  ReelSettings fewCases = s;
  fewCases.winChance.resize(13);
  EXPECT_NE(fewCases.validate(15).find("defaultWinChance has 13 entries"), std::string::npos);
  // The first entry with a key is the one read.
  EXPECT_FALSE(s.addSymbol(11, {99, 99, 99, 99, 99}));
  EXPECT_EQ(s.weight(11, 0), 10);
  EXPECT_EQ(s.weight(40, 0), 0);
  EXPECT_EQ(s.weight(11, 9), 10);
}

}  // namespace

namespace {

// The draw exactly as the rules state it: walk 1 to numberOfSymbols, skip 4 to 7, weigh
// each id that takes part, pick the first running total that reaches the target.
int referenceDraw(const ReelSettings& s, const std::array<int, ReelGenerator::kMaxSymbolId + 1>& counts,
                  int symbols, int reel, bool chestDrawn, bool jackpotDrawn, bool poolDrawn,
                  bool jackpotTriggered, float multiplier, std::uint32_t random, bool* zero) {
  std::vector<std::pair<int, std::uint64_t>> weighed;
  for (int d = 1; d <= symbols; ++d) {
    if (d >= 4 && d <= 7) continue;
    if (d == 1 && (reel != 2 || chestDrawn)) continue;
    if (d == 2 && !jackpotTriggered && jackpotDrawn) continue;
    if (d == 3 && poolDrawn) continue;
    long long w = std::max(0, s.weight(d, std::min(counts[d], 4)));
    if (d != 3 && reel > 0 && counts[d] > 0) w = std::max(0L, std::lround(static_cast<float>(w) * multiplier));
    weighed.push_back({d == 3 ? 7 : d, static_cast<std::uint64_t>(w)});
  }
  std::uint64_t sum = 0;
  for (const auto& e : weighed) sum += e.second;
  *zero = sum == 0;
  if (sum == 0) return 0;
  const std::uint64_t target = random % sum + 1;
  std::uint64_t running = 0;
  for (const auto& e : weighed) {
    running += e.second;
    if (running >= target) return e.first;
  }
  return -1;
}

TEST(WeightedDraw, MatchesTheRuleAsWrittenForRandomConfigurationsAndCounts) {
  std::mt19937 random(2024);
  int compared = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    // Every third trial weighs so much that the totals pass 2^31.
    const bool huge = trial % 3 == 2;
    const int symbols = 11 + static_cast<int>(random() % 30);
    ReelSettings s;
    for (int id = 1; id <= symbols; ++id) {
      std::array<int, 5> w{};
      for (int& x : w) {
        const std::uint32_t r = random();
        x = r % 5 == 0 ? 0 : huge ? static_cast<int>((1u << 27) + r % (1u << 27)) : static_cast<int>(r % 60);
      }
      s.addSymbol(id, w);
    }
    s.symbolEntryCount = symbols;
    for (int c = 0; c < 14; ++c) s.winChance.push_back(0.5f + static_cast<float>(random() % 31) / 20.0f);

    Mt19937Source source(static_cast<unsigned>(random()));
    ReelGenerator gen(s, source);
    gen.state() = neutralState();
    gen.state().numberOfSymbols = symbols;
    gen.state().userLevel = 6 + static_cast<int>(random() % 94);  // cases 8 to 13
    gen.state().jackpotTriggered = random() % 2 == 0;
    gen.generateWindow();  // raises the appearance counts
    if (gen.outcome().weightFault) continue;
    const float multiplier = gen.outcome().multiplier;
    for (int k = 0; k < 4; ++k) {
      const int reel = static_cast<int>(random() % 5);
      const bool chest = random() % 2, jackpot = random() % 2, pool = random() % 2;
      const std::uint32_t r = random();
      bool zero = false;
      const int expected = referenceDraw(s, gen.counts(), symbols, reel, chest, jackpot, pool,
                                         gen.state().jackpotTriggered, multiplier, r, &zero);
      if (zero) continue;
      ScriptedSource one({r});
      gen.setSource(one);
      ASSERT_EQ(gen.generateSymbolIdWeighted(reel, chest, jackpot, pool, multiplier), expected)
          << "trial " << trial << " reel " << reel;
      gen.setSource(source);
      ++compared;
    }
  }
  EXPECT_GT(compared, 8000);
}

}  // namespace

namespace {

// A whole window exactly as the rules state it, from the numbers of `src`: the draw as
// written above, the cell rule, the bonus-pool choice and the appearance counts.
struct ReferenceWindow {
  std::array<int, 15> cells{};
  std::array<int, ReelGenerator::kMaxSymbolId + 1> counts{};
};

ReferenceWindow referenceWindow(const ReelSettings& s, const GenerationState& st, float multiplier,
                                UniformSource& src) {
  ReferenceWindow w;
  const int symbols = st.numberOfSymbols;
  bool chest = false, jackpot = false, pool = false;
  for (int reel = 0; reel < 5; ++reel) {
    int previous = -1, beforePrevious = -1;
    for (int row = 0; row < 3; ++row) {
      bool zero = false;
      const std::uint32_t r = src.next();
      int id = referenceDraw(s, w.counts, symbols, reel, chest, jackpot, pool, st.jackpotTriggered, multiplier, r, &zero);
      if (previous == id && beforePrevious == id) id = id == symbols ? symbols - 1 : symbols;
      if (id >= 3 && id <= 7) {
        int tried = 3;
        bool found = false;
        for (int i = 0; i < 4 && !found; ++i) {
          tried = static_cast<int>(src.next() & 3u) + 3;
          found = !st.isCollected(tried);
        }
        for (int b = 3; b <= 7 && !found; ++b)
          if (!st.isCollected(b)) tried = b, found = true;
        id = tried;
      }
      w.cells[reel * 3 + row] = id;
      if (id == 1) {
        ++w.counts[1], chest = true;
      } else if (id == 2) {
        ++w.counts[2], jackpot = true;
      } else if (id >= 3 && id <= 7) {
        for (int b = 3; b <= 7; ++b) ++w.counts[b];
        pool = true;
      } else if (id == 9) {
        ++w.counts[9];
        for (int d = symbols; d >= 11; --d)
          if (reel == 0 || w.counts[d] > 0) ++w.counts[d];
      } else {
        ++w.counts[id];
      }
      beforePrevious = previous;
      previous = id;
    }
  }
  return w;
}

// Rooms of 11 to 23 symbols with heavy specials and wilds and bent repeats: the window
// (which has a faster draw for such rooms) must match the rules as written cell for cell,
// use the same numbers, and leave the same counts for the strips, whether the source
// hands its numbers out in a block or one by one.
TEST(WindowDraw, MatchesTheRulesAsWrittenForRandomRooms) {
  std::mt19937 random(77);
  for (int trial = 0; trial < 400; ++trial) {
    const int symbols = 11 + static_cast<int>(random() % 13);
    ReelSettings s;
    for (int id = 1; id <= symbols; ++id) {
      std::array<int, 5> w{};
      const bool special = id <= 10;
      for (int& x : w) x = random() % 4 == 0 ? 0 : static_cast<int>(random() % (special ? 900 : 400));
      s.addSymbol(id, w);
    }
    s.weights[symbols] = {50, 60, 70, 80, 90};  // some regular id always weighs something
    s.symbolEntryCount = symbols;
    for (int c = 0; c < 14; ++c) s.winChance.push_back(0.4f + static_cast<float>(random() % 33) / 20.0f);

    GenerationState st = neutralState();
    st.numberOfSymbols = symbols;
    st.userLevel = 6 + static_cast<int>(random() % 94);
    st.jackpotTriggered = random() % 2 == 0;
    for (bool& b : st.bonusPoolCollected) b = random() % 3 == 0;
    const std::uint64_t seed = random();

    for (bool block : {true, false}) {
      SeededSource blockSource(seed, 5);
      Mt19937Source oneByOne(static_cast<unsigned>(seed));
      UniformSource& source = block ? static_cast<UniformSource&>(blockSource) : oneByOne;
      ReelGenerator gen(s, source);
      gen.state() = st;
      gen.generateWindow();
      ASSERT_FALSE(gen.outcome().weightFault);

      SeededSource blockCopy(seed, 5);
      Mt19937Source oneByOneCopy(static_cast<unsigned>(seed));
      UniformSource& copy = block ? static_cast<UniformSource&>(blockCopy) : oneByOneCopy;
      const ReferenceWindow expected = referenceWindow(s, st, gen.outcome().multiplier, copy);
      for (int i = 0; i < 15; ++i)
        ASSERT_EQ(gen.outcome().window[i], expected.cells[i]) << "trial " << trial << " cell " << i << " block " << block;
      for (int id = 0; id <= symbols; ++id) ASSERT_EQ(gen.counts()[id], expected.counts[id]) << "trial " << trial << " id " << id;
      ASSERT_EQ(source.next(), copy.next()) << "trial " << trial << ": a different count of numbers was used";
    }
  }
}

}  // namespace
