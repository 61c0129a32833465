/*
 * Tests two calculations on amounts in hundredths of a coin: how a spin moves a room's experience
 * towards its cap, and how a change is applied to a coin balance. Both take the old state as
 * arguments and return the new one, so the tests need no setup. The spin cases are a table run
 * through one parameterised test.
 */
#include "server/rules/CoinBalance.h"
#include "server/rules/RoomProgress.h"

#include <gtest/gtest.h>

namespace lumora::server {
namespace {

// star levels of 100 and 200 coins: caps 10000 (level 0) and 30000 (level 1)
const std::vector<std::int64_t> kStars = {10000, 20000};

// The state lists experience, level and status. In the rows, value is the new total while
// experience plus gain stays under the cap (4000 + 3000 = 7000), and the part that still fitted
// once it would pass the cap (9000 + 1000 = 10000).
struct SpinCase {
    const char* name;
    RoomProgress::State before;
    std::int64_t value, gain;
    std::int64_t experience;
    const char* status;
};

class RoomSpinTest : public ::testing::TestWithParam<SpinCase> {};

TEST_P(RoomSpinTest, RecordValueIsReadAsTheClientComputedIt) {
    const SpinCase& c = GetParam();
    auto after = RoomProgress::applySpin(kStars, c.before, c.value, c.gain);
    EXPECT_EQ(after.experience, c.experience);
    EXPECT_EQ(after.status, c.status);
    // Reaching the cap changes the status at most; the level stays as it was.
    EXPECT_EQ(after.level, c.before.level);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomSpinTest,
    ::testing::Values(
        SpinCase{"new total below the cap", {4000, 0, "ROOM__ACTIVE"}, 7000, 3000, 7000, "ROOM__ACTIVE"},
        SpinCase{"first spin of a room", {0, 0, "ROOM__ACTIVE"}, 3000, 3000, 3000, "ROOM__ACTIVE"},
        SpinCase{"part that fitted reaches the cap", {9000, 0, "ROOM__ACTIVE"}, 1000, 3000, 10000, "ROOM__UPGRADEABLE"},
        SpinCase{"float rounding at the cap", {9000, 0, "ROOM__ACTIVE"}, 999, 3000, 10000, "ROOM__UPGRADEABLE"},
        SpinCase{"a total never lowers the experience", {8000, 0, "ROOM__ACTIVE"}, 6000, 1000, 8000, "ROOM__ACTIVE"},
        SpinCase{"nothing fitted in an upgradeable room", {10000, 0, "ROOM__UPGRADEABLE"}, 0, 3000, 10000,
                 "ROOM__UPGRADEABLE"},
        SpinCase{"cap of the second star level", {25000, 1, "ROOM__ACTIVE"}, 5000, 6000, 30000, "ROOM__UPGRADEABLE"},
        SpinCase{"fully upgraded room earns nothing", {30000, 2, "ROOM__ACTIVE"}, 4000, 4000, 30000, "ROOM__ACTIVE"},
        SpinCase{"locked room keeps its status", {0, 0, ""}, 12000, 12000, 10000, ""}),
    [](const auto& info) {
        // Test names may hold letters, digits and underscores, so the other characters are
        // replaced. Names must stay unique after that: two that differ only in punctuation would
        // collide.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(RoomProgressTest, CapsAndAnnouncedStatus) {
    EXPECT_EQ(RoomProgress::cap(kStars, 0), 10000);
    // Caps add up: 10000 + 20000 for level 1.
    EXPECT_EQ(RoomProgress::cap(kStars, 1), 30000);
    EXPECT_EQ(RoomProgress::cap(kStars, 5), 30000) << "the sum stops at the end of the table";
    // The announced status follows the experience: a room stored as active but standing at its cap
    // is announced as upgradeable. Past the last star level, or with an empty status, it is left
    // alone.
    EXPECT_EQ(RoomProgress::announcedStatus(kStars, {10000, 0, "ROOM__ACTIVE"}), "ROOM__UPGRADEABLE");
    EXPECT_EQ(RoomProgress::announcedStatus(kStars, {30000, 2, "ROOM__ACTIVE"}), "ROOM__ACTIVE");
    EXPECT_EQ(RoomProgress::announcedStatus(kStars, {10000, 0, ""}), "");
}

TEST(CoinBalanceTest, BalanceNeverGoesBelowZero) {
    auto spend = CoinBalance::apply(5000, -3000);
    EXPECT_EQ(spend.balance, 2000);
    EXPECT_EQ(spend.applied, -3000);
    EXPECT_FALSE(spend.clamped);
    auto exact = CoinBalance::apply(5000, -5000);
    EXPECT_EQ(exact.balance, 0);
    EXPECT_FALSE(exact.clamped);
    auto over = CoinBalance::apply(5000, -7000);
    EXPECT_EQ(over.balance, 0);
    // applied is the change that really took place, not the one asked for: of -7000, only -5000
    // could be taken. Landing exactly on zero, as above, is not clamping.
    EXPECT_EQ(over.applied, -5000);
    EXPECT_TRUE(over.clamped);
}

TEST(CoinBalanceTest, TotalStopsAtTheWireLimitAndSaysSo) {
    constexpr std::int64_t kLimit = CoinBalance::kMaxTotal;
    auto near = CoinBalance::apply(kLimit - 100, 100);
    EXPECT_EQ(near.balance, kLimit);
    EXPECT_FALSE(near.capped);
    auto past = CoinBalance::apply(kLimit - 100, kLimit);
    EXPECT_EQ(past.balance, kLimit);
    // There was room for 100, so that is all that counts as applied.
    EXPECT_EQ(past.applied, 100);
    EXPECT_TRUE(past.capped);
    // a total stored above the limit before it existed comes back within it
    auto stored = CoinBalance::apply(std::numeric_limits<std::int64_t>::max(), 10);
    // The stored total is the largest int64, so a plain addition of 10 would overflow before it
    // could be compared with the limit.
    EXPECT_EQ(stored.balance, kLimit);
    EXPECT_TRUE(stored.capped);
}

} // namespace
} // namespace lumora::server
