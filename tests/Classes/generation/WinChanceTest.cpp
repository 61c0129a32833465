/*
 * Checks which win-chance case getWinChance() selects for a given player state, and how long a
 * purchased boost lasts. The table-driven test makes one selection per row on a new generator,
 * while the boost tests repeat selections on one generator, because the purchase count and
 * remaining spins carry over between calls. The case number is also an index into
 * settings.winChance, and -1 means that no case applied.
 */
#include <gtest/gtest.h>

#include "GenerationFixtures.h"

using namespace generation_test;

namespace {

struct WinChanceCase {
  const char* name;
  int level;
  float coins;
  int launchSpins;
  // Input to the selection: the case of the spin before, which getWinChance() then overwrites with
  // the new one.
  int lastCase;
  bool previousWon;
  int purchases;
  int boosted;
  int expectedCase;
};

class WinChanceTest : public ::testing::TestWithParam<WinChanceCase> {};

TEST_P(WinChanceTest, SelectsTheFirstMatchingCase) {
  const WinChanceCase& c = GetParam();
  ReelSettings settings = uniformSettings();
  ScriptedSource none;
  ReelGenerator gen(settings, none);
  GenerationState& st = gen.state();
  // st refers to the generator's own state, so this must come before the row's values are set, and
  // the case chosen below can be read back through it.
  st = neutralState();
  st.userLevel = c.level;
  st.totalCoin = c.coins;
  st.launchGameSpinTimes = c.launchSpins;
  st.lastCase = c.lastCase;
  st.previousSpinWon = c.previousWon;
  st.winChancePurchaseCount = c.purchases;
  st.higherWinChanceSpinRemain = c.boosted;

  const float multiplier = gen.getWinChance();
  EXPECT_EQ(st.lastCase, c.expectedCase);
  EXPECT_EQ(gen.outcome().winCase, c.expectedCase);
  // The table repeats some values, such as 0.9 for cases 5 and 10, so the multiplier alone would
  // not prove which case was chosen.
  EXPECT_FLOAT_EQ(multiplier, c.expectedCase < 0 ? 1.0f : settings.winChance[c.expectedCase]);
  EXPECT_EQ(none.consumed(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, WinChanceTest,
    ::testing::Values(
        WinChanceCase{"PurchaseBeatsEverything", 2, 500, 1, -1, false, 1, 0, 0},
        WinChanceCase{"BoostRunning", 50, 5000, 50, 9, false, 0, 3, 0},
        WinChanceCase{"CoinsLowEdge", 50, 201, 50, -1, false, 0, 0, 1},
        WinChanceCase{"CoinsHighEdge", 50, 1000, 50, -1, false, 0, 0, 1},
        WinChanceCase{"CoinsJustBelow", 50, 200.5f, 50, -1, false, 0, 0, 11},
        WinChanceCase{"CoinsJustAbove", 50, 1000.5f, 50, -1, false, 0, 0, 11},
        WinChanceCase{"Level1", 1, 5000, 1, -1, false, 0, 0, 2},
        WinChanceCase{"Level3", 3, 5000, 1, -1, false, 0, 0, 2},
        WinChanceCase{"Level5", 5, 5000, 1, -1, false, 0, 0, 3},
        WinChanceCase{"FirstLaunchSpin", 50, 5000, 1, 7, true, 0, 0, 4},
        WinChanceCase{"LostAfterCase4", 50, 5000, 2, 4, false, 0, 0, 4},
        WinChanceCase{"WonAfterCase4", 50, 5000, 2, 4, true, 0, 0, 5},
        WinChanceCase{"WonAfterCase5", 50, 5000, 10, 5, true, 0, 0, 5},
        WinChanceCase{"LostAfterCase5", 50, 5000, 3, 5, false, 0, 0, 6},
        WinChanceCase{"WonAfterOther", 50, 5000, 3, 9, true, 0, 0, 6},
        WinChanceCase{"Launch11", 50, 5000, 11, 6, false, 0, 0, 7},
        WinChanceCase{"Launch30", 50, 5000, 30, 6, false, 0, 0, 7},
        WinChanceCase{"Level6", 6, 5000, 31, -1, false, 0, 0, 8},
        WinChanceCase{"Level10", 10, 5000, 0, -1, false, 0, 0, 8},
        WinChanceCase{"Level20", 20, 5000, 0, -1, false, 0, 0, 9},
        WinChanceCase{"Level40", 40, 5000, 0, -1, false, 0, 0, 10},
        WinChanceCase{"Level80", 80, 5000, 0, -1, false, 0, 0, 12},
        WinChanceCase{"Level99", 99, 5000, 0, -1, false, 0, 0, 13},
        WinChanceCase{"Level100NoCase", 100, 5000, 0, 7, false, 0, 0, -1},
        WinChanceCase{"Level0NoCase", 0, 5000, 0, 7, false, 0, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs `spins` generations' worth of win-chance selection the way the spin round does:
// select, then take one boosted spin off (never below 0). Returns how many were case 0.
int boostedSpins(ReelGenerator& gen, int spins, int purchaseAtSpin = -1) {
  int boosted = 0;
  for (int i = 0; i < spins; ++i) {
    // Added before the selection, so the spin with this index already sees the purchase; the
    // default of -1 matches no spin.
    if (i == purchaseAtSpin) ++gen.state().winChancePurchaseCount;
    gen.getWinChance();
    if (gen.state().lastCase == 0) ++boosted;
    auto& remain = gen.state().higherWinChanceSpinRemain;
    // Lowered after the selection, so the spin that starts a boost counts as one of its twenty.
    remain = remain > 0 ? remain - 1 : 0;
  }
  return boosted;
}

TEST(WinChanceBoost, OnePurchaseGivesTwentySpinsAndALaterPurchaseDoesNotLengthenThem) {
  ReelSettings settings = uniformSettings();
  ScriptedSource none;
  ReelGenerator gen(settings, none);
  gen.state() = neutralState();
  gen.state().winChancePurchaseCount = 1;
  EXPECT_EQ(boostedSpins(gen, 40), 20);
  EXPECT_EQ(gen.state().winChancePurchaseCount, 0);

  gen.state().winChancePurchaseCount = 1;
  // The first boost has run out by now. A purchase at index 5 that restarted the count would give
  // 25 boosted spins, and one that added to it 40; both would show within the 40 spins run.
  EXPECT_EQ(boostedSpins(gen, 40, /*purchaseAtSpin=*/5), 20);
  EXPECT_EQ(gen.state().winChancePurchaseCount, 0);
}

TEST(WinChanceBoost, TwoPendingPurchasesStillGiveTwentySpins) {
  ReelSettings settings = uniformSettings();
  ScriptedSource none;
  ReelGenerator gen(settings, none);
  gen.state() = neutralState();
  gen.state().winChancePurchaseCount = 2;
  // The second purchase is used up by the second spin while the first boost runs.
  EXPECT_EQ(boostedSpins(gen, 60), 20);
}

TEST(WinChanceBoost, MissingTableEntryReadsZero) {
  ReelSettings settings = uniformSettings();
  // Leaves indexes 0 to 2, while level 50 selects case 11. The multiplier then reads 0, not the 1
  // of "no case", and the case is still recorded.
  settings.winChance.resize(3);
  ScriptedSource none;
  ReelGenerator gen(settings, none);
  gen.state() = neutralState();
  gen.state().userLevel = 50;
  EXPECT_FLOAT_EQ(gen.getWinChance(), 0.0f);
  EXPECT_EQ(gen.state().lastCase, 11);
}

}  // namespace
