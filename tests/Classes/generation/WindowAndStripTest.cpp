#include <gtest/gtest.h>

#include "Classes/logic/generation/ReelStrip.h"
#include "GenerationFixtures.h"

using namespace generation_test;

namespace {

// Heavy specials so that the limits are reached often in a few thousand generations.
ReelSettings heavySpecials() {
  ReelSettings s = uniformSettings(10);
  s.weights[1] = {200, 200, 200, 200, 200};
  s.weights[2] = {200, 200, 200, 200, 200};
  s.weights[3] = {200, 200, 200, 200, 200};
  s.weights[9] = {40, 40, 40, 40, 40};
  return s;
}

int countIn(const GenerationOutcome& o, int id, bool withFillers) {
  int n = 0;
  for (int reel = 0; reel < 5; ++reel)
    for (int p = ReelStrip::kFirstPosition; p <= ReelStrip::kLastPosition; ++p) {
      if (!withFillers && ReelStrip::isFiller(p)) continue;
      if (p >= 5) continue;  // 5..7 repeat the window
      n += o.strips[reel][ReelStrip::index(p)] == id;
    }
  return n;
}

TEST(WindowLimits, ChestJackpotAndBonusPoolStayWithinTheirLimits) {
  ReelSettings s = heavySpecials();
  Mt19937Source random(11);
  ReelGenerator gen(s, random);
  int severalJackpots = 0, chestOnMiddle = 0;
  for (int i = 0; i < 4000; ++i) {
    gen.state() = neutralState();
    gen.state().userLevel = 30;  // multiplier 0.9 on repeats
    const bool triggered = i % 2 == 1;
    gen.state().jackpotTriggered = triggered;
    const auto& o = gen.initSymbolGeneration();
    int chests = 0, jackpots = 0, pools = 0;
    for (int reel = 0; reel < 5; ++reel) {
      for (int row = 0; row < 3; ++row) {
        const int id = o.cell(reel, row);
        if (id == 1) {
          ++chests;
          EXPECT_EQ(reel, 2);
        }
        jackpots += id == 2;
        pools += id >= 3 && id <= 7;
      }
      // No reel shows one id in all three rows as drawn.
      EXPECT_FALSE(o.cell(reel, 0) == o.cell(reel, 1) && o.cell(reel, 1) == o.cell(reel, 2));
      // Fillers keep the chest on the middle reel too.
      for (int id : o.strips[reel])
        if (id == 1) {
          EXPECT_EQ(reel, 2);
        }
    }
    EXPECT_LE(chests, 1);
    EXPECT_LE(pools, 1);
    // The flags carry into the fillers: one chest and one pool symbol per generation.
    EXPECT_LE(countIn(o, 1, true), 1);
    EXPECT_LE(countIn(o, 3, true) + countIn(o, 4, true) + countIn(o, 5, true) + countIn(o, 6, true) +
                  countIn(o, 7, true),
              1);
    if (!triggered) {
      EXPECT_LE(jackpots, 1);
      EXPECT_LE(countIn(o, 2, true), 1);
    } else if (jackpots > 1) {
      ++severalJackpots;
    }
    chestOnMiddle += chests;
  }
  EXPECT_GT(severalJackpots, 0);  // a triggered jackpot can show several
  EXPECT_GT(chestOnMiddle, 0);
}

TEST(WindowLimits, AllCollectedPoolRepeatsCollectedIds) {
  ReelSettings s = heavySpecials();
  Mt19937Source random(5);
  ReelGenerator gen(s, random);
  int seen = 0;
  for (int i = 0; i < 500; ++i) {
    gen.state() = neutralState();
    gen.state().bonusPoolCollected = {true, true, true, true, true};
    const auto& o = gen.generateOutcome();
    for (int id : o.window) {
      EXPECT_NE(id, 7);  // the last random try is 3 to 6
      seen += id >= 3 && id <= 6;
    }
  }
  EXPECT_GT(seen, 0);
}

TEST(WindowCounts, WildRaisesSeenRegularsAndOnReelZeroAll) {
  // Eligible on reels 0/1 (weight 10 each): 2, class, 8, 9, 10, 11, ..., 15 -> target
  // index k * 10 picks the k-th.
  ReelSettings s = uniformSettings();
  auto pick = [](int k) { return static_cast<std::uint32_t>(k * 10); };
  // Reel 0: 11, 9 (wild), 12. Reel 1: 9 (wild).
  ScriptedSource src({pick(5), pick(3), pick(6), pick(3)});
  ReelGenerator gen(s, src);
  gen.state() = neutralState();
  EXPECT_THROW(gen.generateWindow(), ScriptedSource::Exhausted);
  const auto& c = gen.counts();
  // After reel 0: 11 = 1 + 1, 12 = 1 + 1 (wild on reel 0 raised it before it was drawn),
  // 13..15 = 1. The wild on reel 1 raises only ids already above 0: all of them.
  EXPECT_EQ(c[9], 2);
  EXPECT_EQ(c[11], 3);
  EXPECT_EQ(c[12], 3);
  EXPECT_EQ(c[13], 2);
  EXPECT_EQ(c[10], 0);
  EXPECT_EQ(c[8], 0);
}

TEST(WindowCounts, WildAwayFromReelZeroRaisesOnlySeenIds) {
  ReelSettings s = uniformSettings();
  auto pick = [](int k) { return static_cast<std::uint32_t>(k * 10); };
  // Reel 0: 11, 8, 10; reel 1: 9 (wild).
  ScriptedSource src({pick(5), pick(2), pick(4), pick(3)});
  ReelGenerator gen(s, src);
  gen.state() = neutralState();
  EXPECT_THROW(gen.generateWindow(), ScriptedSource::Exhausted);
  const auto& c = gen.counts();
  EXPECT_EQ(c[11], 2);
  EXPECT_EQ(c[12], 0);
  EXPECT_EQ(c[15], 0);
  EXPECT_EQ(c[8], 1);   // specials are not raised
  EXPECT_EQ(c[10], 1);
}

TEST(ReelStrips, WindowStandsTwiceAndThePreviousChainRunsThroughAllTen) {
  ReelSettings s = uniformSettings();
  Mt19937Source random(21);
  ReelGenerator gen(s, random);
  gen.state() = neutralState();
  const auto& o = gen.initSymbolGeneration();
  for (int reel = 0; reel < 5; ++reel) {
    const auto& strip = o.strips[reel];
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(strip[ReelStrip::index(row)], o.cell(reel, row));
      EXPECT_EQ(strip[ReelStrip::index(row + 5)], o.cell(reel, row));
    }
    EXPECT_EQ(o.stripPrevious[reel][0], -1);
    for (int i = 1; i < ReelStrip::kCells; ++i) EXPECT_EQ(o.stripPrevious[reel][i], strip[i - 1]);
  }
}

TEST(ReelStrips, FillersAreDrawnInPositionOrderAfterTheWindow) {
  // Only ids 11 to 15 weigh (10 each, sum 50): r = 10 k picks 11 + k, and every cell
  // costs one number, so a window takes 15 numbers and the strips 20 more.
  ReelSettings s = uniformSettings();
  for (int id : {1, 2, 3, 8, 9, 10}) s.weights[id] = {0, 0, 0, 0, 0};
  std::vector<std::uint32_t> numbers(15, 0);           // 11, 11, (11 -> 15) on each reel
  numbers.push_back(10);                               // reel 0, position -1: 12
  for (int i = 0; i < 19; ++i) numbers.push_back(40);  // 15, replaced where it would repeat
  ScriptedSource src(numbers);
  ReelGenerator gen(s, src);
  gen.state() = neutralState();
  const auto& o = gen.initSymbolGeneration();
  EXPECT_EQ(src.consumed(), 35u);
  const auto& strip = o.strips[0];
  EXPECT_EQ(strip[ReelStrip::index(-1)], 12);
  EXPECT_EQ(strip[ReelStrip::index(2)], 15);
  // Position 3 follows rows 1 and 2 (11, 15): 15 stays; position 4 follows 15, 15.
  EXPECT_EQ(strip[ReelStrip::index(3)], 15);
  EXPECT_EQ(strip[ReelStrip::index(4)], 14);
  EXPECT_EQ(strip[ReelStrip::index(8)], 15);  // follows 11, 15
}

}  // namespace
