// The AVX2 build of the run walk against the portable one on the same inputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "Classes/logic/Payline.h"
#include "Classes/logic/evaluation/LaneTable.h"
#include "Classes/logic/evaluation/LineRuns.h"
#include "Classes/logic/evaluation/LineWalk.h"

namespace {

TEST(LineWalk, WideBuildGivesThePortableRuns) {
  if (!LineWalk::wideSupported()) GTEST_SKIP() << "no AVX2 on this processor";
  std::uint32_t seed = 7;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
  for (int trial = 0; trial < 4000; ++trial) {
    // Window codes as CodedWindow gives them: 0, specials, regular, large codes from 0x80.
    alignas(16) std::uint8_t codes[16] = {};
    for (int cell = 0; cell < 15; ++cell) {
      const std::uint32_t k = next() % 100;
      // often a copy of a cell of the reel before, so that runs form
      codes[cell] = cell % 5 > 0 && k < 40 ? codes[(cell % 5 - 1) + 5 * static_cast<int>(next() % 3)]
                    : k < 50 ? static_cast<std::uint8_t>(next() % 11)
                    : k < 55 ? static_cast<std::uint8_t>(0x80 + next() % 15)
                             : static_cast<std::uint8_t>(11 + next() % 6);
    }
    const bool triggered = next() % 2;
    // The standard lines with any count bet, or lines of any ids in any lanes.
    LaneTable own;
    const bool standard = next() % 2 == 0;
    const int lines = static_cast<int>(next() % (standard ? Payline::kCount + 1 : LaneTable::kLanes + 1));
    for (int lane = 0; lane < lines && !standard; ++lane) own.setLine(lane, 1 + static_cast<int>(next() % 30));
    const LaneTable& table = standard ? kStandardLanes : own;
    const std::uint8_t* active = standard ? firstLanes(lines) : own.active;
    for (bool won : {false, true}) {
      LineRuns a, b;
      std::memset(&a, 0, sizeof a);
      std::memset(&b, 0, sizeof b);
      LineWalk::portable(codes, triggered, table, active, won, a);
      LineWalk::wide(codes, triggered, table, active, won, b);
      const std::string where = "trial " + std::to_string(trial) + (won ? " with won cells" : "");
      ASSERT_EQ(0, std::memcmp(a.symbol, b.symbol, sizeof a.symbol)) << where;
      ASSERT_EQ(0, std::memcmp(a.run, b.run, sizeof a.run)) << where;
      ASSERT_EQ(0, std::memcmp(a.won, b.won, sizeof a.won)) << where;
      ASSERT_EQ(0, std::memcmp(a.reach, b.reach, sizeof a.reach)) << where;
      ASSERT_EQ(a.paying, b.paying) << where;
    }
  }
}

}  // namespace
