// The AVX2 builds of the run walk and of the line states' stores against the portable ones on
// the same inputs.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "Classes/logic/Payline.h"
#include "Classes/logic/evaluation/LaneTable.h"
#include "Classes/logic/evaluation/LineRuns.h"
#include "Classes/logic/evaluation/LineStateWriter.h"
#include "Classes/logic/evaluation/LineWalk.h"

namespace {

TEST(LineWalk, WideBuildsGiveThePortableRunsAndLineStates) {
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
      if (!won) continue;
      // The stores of those runs, into lines holding leftovers of an earlier spin.
      LineState portable[LaneTable::kLanes], wide[LaneTable::kLanes];
      LineState* p[LaneTable::kLanes];
      LineState* q[LaneTable::kLanes];
      for (int lane = 0; lane < LaneTable::kLanes; ++lane) {
        portable[lane].lineId = lane + 1 + (standard ? 0 : static_cast<int>(next() % 2));
        portable[lane].isWild = next() % 2;
        portable[lane].isJackpot = next() % 2;
        portable[lane].wonPos = {5, 5, 5, 5, 5};
        wide[lane] = portable[lane];
        p[lane] = &portable[lane];
        q[lane] = &wide[lane];
      }
      const auto count = static_cast<std::size_t>(lines);
      ASSERT_EQ(LineStateWriter::portable(a, p, count), LineStateWriter::wide(a, q, count)) << where;
      for (int lane = 0; lane < LaneTable::kLanes; ++lane) {
        ASSERT_EQ(portable[lane].wonPos, wide[lane].wonPos) << where << " lane " << lane;
        ASSERT_EQ((std::array<bool, 5>{portable[lane].isJackpot, portable[lane].isBonusMiniGame, portable[lane].isFourInRow,
                                       portable[lane].isFiveInRow, portable[lane].isWild}),
                  (std::array<bool, 5>{wide[lane].isJackpot, wide[lane].isBonusMiniGame, wide[lane].isFourInRow,
                                       wide[lane].isFiveInRow, wide[lane].isWild}))
            << where << " lane " << lane;
      }
    }
  }
}

}  // namespace
