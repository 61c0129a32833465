/*
 * Checks how achievements complete, pay and are shown. The tests drive the shared helper with a
 * group and a count, then compare the user's completion flags and coins and the popups on screen.
 * Most enter a room first, because announcements appear only there; the last test sets the user's
 * progress directly and reads it back through the list popup.
 */
#include "Classes/achievement/AchievementHelper.h"
#include "Classes/achievement/AchievementListPopupLayer.h"
#include "Classes/layers/HeaderFrameLayer.h"
#include "tests/Classes/scenes_round/RoomFixture.h"

namespace {

// The shipped definitions in a room: "group4" completes at 10, 100, 1000 and 10000 spins
// (200, 1000, 5000 and 25000 coins); "group1" ("Early Bird", one count) pays nothing.
class AchievementTest : public RoomTest {
 protected:
  // The helper is one shared instance, so completions are cleared before each test; a flag left
  // set would keep an achievement from completing and paying again.
  AchievementTest() { setAllAchievementsComplete(false); }
  static AchievementHelper* helper() { return AchievementHelper::getInstance(); }
  // Gives null both when no popup is open and when the front one is of another type, so asserting
  // on it checks the two at once.
  static SystemPopupLayer* announcement() { return dynamic_cast<SystemPopupLayer*>(front()); }
};

TEST_F(AchievementTest, ACounterPastTwoThresholdsCompletesOneAchievementPerUpdate) {
  enter();
  const double coins = user()->getTotalCoin();
  // 150 is past both 10 and 100, yet only the first achievement completes, paying 200.
  helper()->doActionWinAchievement(AchievementHelper::kSet, "group4", 150);
  EXPECT_TRUE(user()->getIsAchievementComplete("1005"));
  EXPECT_FALSE(user()->getIsAchievementComplete("1006"));
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), coins + 200.0);
  ASSERT_TRUE(announcement());
  EXPECT_EQ(announcement()->getDescriptionLabel()->getString(), "You earned 200 coins for \"First Spin\"!");
  EXPECT_FALSE(helper()->getAchievementDone());  // announced and cleared
  EXPECT_TRUE(helper()->getPending().empty());

  // Adding 0 keeps the counter at 150 but runs the check again, so the next achievement follows
  // with its 1000 coins: 200 + 1000 = 1200.
  helper()->doActionWinAchievement(AchievementHelper::kAdd, "group4", 0);
  EXPECT_TRUE(user()->getIsAchievementComplete("1006"));
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), coins + 1200.0);
  // The third threshold is 1000, which 150 does not reach, so this further check completes and
  // pays nothing.
  helper()->doActionWinAchievement(AchievementHelper::kAdd, "group4", 0);
  EXPECT_FALSE(user()->getIsAchievementComplete("1007"));
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), coins + 1200.0);

  // Set lower later: nothing completes again, nothing is paid again.
  helper()->doActionWinAchievement(AchievementHelper::kSet, "group4", 10);
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), coins + 1200.0);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 2);  // the two announcements, one after the other
}

TEST_F(AchievementTest, ZeroRewardCompletesWithoutCoinsAndIsStillAnnounced) {
  enter();
  const double coins = user()->getTotalCoin();
  helper()->doActionWinAchievement(AchievementHelper::kSet, "group1", 1);
  EXPECT_TRUE(user()->getIsAchievementComplete("1001"));
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), coins);
  ASSERT_TRUE(announcement());
  EXPECT_EQ(announcement()->getTitleLabel()->getString(), "Achievement");
}

// Runs a plain scene instead of calling enter, so there is no room to announce in; the 1000 coins
// must arrive all the same.
TEST_F(AchievementTest, OutsideARoomItPaysWithoutAnnouncing) {
  engine::RefPtr<KVScene> plain = KVScene::create();
  engine::Director::getInstance().runWithScene(plain);
  engine::Director::getInstance().tick(0.0f);
  const double coins = user()->getTotalCoin();
  helper()->doActionWinAchievement(AchievementHelper::kAdd, "group22", 5);
  // The id is taken from the definitions, so the test relies only on the first achievement of the
  // group being reached by 5.
  EXPECT_TRUE(user()->getIsAchievementComplete(AchievementHelper::definitions("group22")[0].achievementId));
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), coins + 1000.0);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_FALSE(helper()->getAchievementDone());
}

TEST_F(AchievementTest, ListShowsEveryEnabledAchievementWithItsProgress) {
  // 42 lies between the first two thresholds of the group, 10 and 100, which gives one finished
  // and one unfinished row. Both values are set before the list opens and builds its rows.
  user()->setAchievementCompleteCount("group4", 42);
  user()->setIsAchievementComplete("1005", true);
  GameScene* room = enter();
  ASSERT_TRUE(touch_.tapNode(room->getHeader()->getButton("btnAchievement")));
  auto* list = dynamic_cast<AchievementListPopupLayer*>(front());
  ASSERT_TRUE(list);
  // Groups 1, 7 and 9 are disabled; the rows follow the groups in order.
  const auto& rows = list->getRows();
  // The expected number of rows is counted from the definitions, so it stays right when
  // achievements are added to these 30 groups.
  int enabled = 0;
  for (int n = 1; n <= 30; ++n)
    for (const AchievementDefinition& a : AchievementHelper::definitions("group" + std::to_string(n)))
      if (a.enabled) ++enabled;
  EXPECT_EQ(static_cast<int>(rows.size()), enabled);
  EXPECT_EQ(rows.front().groupId, "group2");
  EXPECT_EQ(rows.back().groupId, "group30");
  // Group 4 starts on the first page's last row: 42 of 10 shows as done, then on the next
  // page 42 of 100 counts on.
  EXPECT_EQ(list->getNameLabels()[3]->getString(), "First Spin");
  // The progress shown stops at the goal: a count of 42 appears as 10/10, not 42/10.
  EXPECT_EQ(list->getProgressLabels()[3]->getString(), "10/10");
  EXPECT_TRUE(rows[3].complete);
  list->nextPage();
  EXPECT_EQ(list->getNameLabels()[0]->getString(), "Spinner");
  EXPECT_EQ(list->getProgressLabels()[0]->getString(), "42/100");
  // Rows are numbered through the whole list, labels only within a page. With four rows on a page,
  // rows[4] is label 0 of the second page.
  EXPECT_FALSE(rows[4].complete);
  // A page number past the end is brought back to the last page, which is the page count less one.
  list->showPage(99);
  EXPECT_EQ(list->getPage(), list->getPageCount() - 1);
  ASSERT_TRUE(tapPopupButton("btnAchievementListClose"));
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
}

}  // namespace
