#include <gtest/gtest.h>

#include <string>

#include "Classes/logic/loading/ForcedUpdate.h"
#include "Classes/logic/loading/LoadingProgress.h"

namespace {

struct ShareCase {
  int rooms;            // announced rooms, room 100 not among them
  float share;          // points per room but one
  double afterShares;   // target once every counted room added its share
};

class RoomShareTest : public ::testing::TestWithParam<ShareCase> {};

// The 60 room points are always earned in full: one share per announced room but one, and
// the remainder at once (all of it when there is no room to share among).
TEST_P(RoomShareTest, SixtyPointsWhateverTheRoomCount) {
  const ShareCase c = GetParam();
  LoadingProgress p;
  p.setRoomCount(c.rooms);
  EXPECT_FLOAT_EQ(p.getRoomShare(), c.share);
  for (int i = 0; i < c.rooms - 1; ++i) p.addRoomShare();
  EXPECT_NEAR(p.getTarget(), c.afterShares, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomShareTest,
                         ::testing::Values(ShareCase{0, 0.0f, 60.0}, ShareCase{1, 0.0f, 60.0},
                                           ShareCase{2, 60.0f, 60.0}, ShareCase{8, 60.0f / 7.0f, 60.0},
                                           ShareCase{14, 60.0f / 13.0f, 60.0}));

TEST(LoadingProgressTest, BarClimbsTwoPointsAFrameAndCountsFullPast99) {
  LoadingProgress p;
  for (int points : {10, 10, 60, 10, 10}) p.addPercentage(points);
  p.addPercentage(5);  // more than the budget is clamped
  int frames = 0;
  while (!p.tick()) {
    ++frames;
    ASSERT_LT(frames, 100);
  }
  EXPECT_DOUBLE_EQ(p.getTarget(), 100.0);
  EXPECT_EQ(frames, 49);  // shown 100 on the 50th frame, the first above 99
  EXPECT_DOUBLE_EQ(p.getShown(), 100.0);
}

TEST(LoadingProgressTest, NotFullBelowTheBudgetHoweverLongItTicks) {
  LoadingProgress p;
  p.addPercentage(90);
  double contribution = 0.0;
  p.updateDownload(99.0, 10.0, contribution);
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(p.tick());
}

TEST(LoadingProgressTest, DownloadReplacesWhatItAddedBefore) {
  LoadingProgress p;
  double contribution = 0.0;
  p.updateDownload(50.0, 10.0, contribution);
  EXPECT_DOUBLE_EQ(p.getTarget(), 5.0);
  p.updateDownload(98.0, 10.0, contribution);
  p.updateDownload(100.0, 10.0, contribution);
  EXPECT_DOUBLE_EQ(p.getTarget(), 10.0);
  EXPECT_DOUBLE_EQ(contribution, 10.0);
}

TEST(LoadingProgressTest, TimeOutFillsTheBar) {
  LoadingProgress p;
  p.fill();
  p.addPercentage(10);  // a late answer adds to a full bar
  p.tick();
  EXPECT_DOUBLE_EQ(p.getTarget(), 100.0);
}

struct VersionCase {
  const char* announced;
  const char* running;
  bool blocks;
};

class ForcedUpdateTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ForcedUpdateTest, ComparesVersionsPartByPart) {
  const VersionCase c = GetParam();
  EXPECT_EQ(ForcedUpdate::isRequired(c.announced, c.running), c.blocks) << c.announced << " vs " << c.running;
}

INSTANTIATE_TEST_SUITE_P(Versions, ForcedUpdateTest,
                         ::testing::Values(VersionCase{"1.10", "1.9", true},   // numerically newer
                                           VersionCase{"1.9", "1.10", false},  // older, though byte-wise larger
                                           VersionCase{"1.9", "1.9", false}, VersionCase{"1.8", "1.9", false},
                                           VersionCase{"2.0", "1.99", true}, VersionCase{"1.2", "1.2.0", false},
                                           VersionCase{"1.2.1", "1.2", true}, VersionCase{"", "1.0", false},
                                           VersionCase{"1.0b", "1.0a", true}, VersionCase{"1.0", "", false}));

}  // namespace
