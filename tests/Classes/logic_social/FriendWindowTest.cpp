/*
 * Checks how a friend list is cut to a limit, as an index range whose end is exclusive, and how
 * the invite list builds on that cut. The random number is passed in, so the start of a window is
 * predictable. Invite results are indices into the original list, not into the shortened one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "Classes/logic/social/FriendWindow.h"

namespace {

TEST(FriendWindowTest, ALongListShowsLimitConsecutiveFriendsNeverTheFirst) {
  std::set<std::size_t> starts;
  // With 25 friends and a limit of 10 the start is 1 + r % 15, here 1, 2, 15, 1, 15, 1 and 10:
  // four distinct starts, just enough for the last check.
  for (std::uint32_t r : {0u, 1u, 14u, 15u, 29u, 0xffffffffu, 123456789u}) {
    const FriendWindow::Range w = FriendWindow::window(25, 10, r);
    EXPECT_EQ(w.size(), 10u) << r;
    EXPECT_GE(w.start, 1u) << r;
    EXPECT_LE(w.start, 15u) << r;
    EXPECT_FALSE(w.contains(0));
    starts.insert(w.start);
  }
  EXPECT_EQ(FriendWindow::window(25, 10, 0).start, 1u);
  EXPECT_EQ(FriendWindow::window(25, 10, 14).start, 15u);
  EXPECT_GT(starts.size(), 3u) << "the random number moves the window";
}

TEST(FriendWindowTest, AListWithinTheLimitShowsWhole) {
  struct Case {
    std::size_t count;
    int limit;
    std::size_t start, end;
  };
  // A limit of zero or less gives an empty range at 1, not at 0.
  for (const Case& c : {Case{10, 10, 0, 10}, Case{3, 50, 0, 3}, Case{0, 10, 0, 0}, Case{1, 0, 1, 1}, Case{4, -2, 1, 1}}) {
    const FriendWindow::Range w = FriendWindow::window(c.count, c.limit, 0);
    EXPECT_EQ(w.start, c.start) << c.count << "/" << c.limit;
    EXPECT_EQ(w.end, c.end) << c.count << "/" << c.limit;
  }
}

TEST(FriendWindowTest, TheInviteListLeavesOutOnlyTheFirstFriendWhoPlays) {
  // Three friends, the first and the third play: the second and the third are invited.
  EXPECT_EQ(FriendWindow::inviteSelection({true, false, true}, 3, 7), (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(FriendWindow::inviteSelection({false, false}, 50, 7), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(FriendWindow::inviteSelection({false, true, false, true}, 50, 7), (std::vector<std::size_t>{0, 2, 3}));
  EXPECT_TRUE(FriendWindow::inviteSelection({}, 50, 7).empty());
  // A window cut from a long list is taken from what remains: 6 friends, limit 2, start 1 + 0.
  EXPECT_EQ(FriendWindow::inviteSelection({true, false, false, false, false, false}, 2, 0),
            (std::vector<std::size_t>{2, 3}));
}

}  // namespace
