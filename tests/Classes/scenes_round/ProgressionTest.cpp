/*
 * Plays single spins in a game room and checks what they do to the player's level, the room's
 * experience and the popups that follow. Each test seeds the user's state before entering the
 * room, since the room's bars and buttons are read right after entry, then spins and compares the
 * user data with what the header, progress bar and popup queue show. Popups block the spin button,
 * so the level-up test closes them one by one until the queue is empty.
 */
#include "Classes/layers/HeaderFrameLayer.h"
#include "Classes/layers/RoomProgressLayer.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/popups/GameRoomUpgradePopupLayer.h"
#include "Classes/popups/LevelUpPopupLayer.h"
#include "RoomFixture.h"

namespace {

using ProgressionTest = RoomTest;

// Experience 14440 + a 30-coin spin crosses the starts of levels 2, 3 and 4 (4050, 8850,
// 14460). Rooms 2 and 3 both require level 3 here.
TEST_F(ProgressionTest, SpinCrossingSeveralLevelsPaysEachAndUnlocksOnlyTheFirstMatchingRoom) {
  useConfig([](engine::ValueMap& config) {
    // The array counts from zero while room ids count from one, so index 2 is room 3.
    engine::ValueVector& rooms = config["gameRooms"].array();
    rooms[2].dictionary()["levelRequired"] = 3;
  });
  user()->setExp(14440.0f);
  GameScene* room = enter();
  const float coins = user()->getTotalCoin();
  // Taken after entry, so only records queued by the spin itself count towards the difference
  // below.
  const long long queued = UserDataQueue::getInstance()->count();
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();

  EXPECT_EQ(user()->getUserLevel(), 4);
  // The 30-coin bet goes out and each level reached pays 150 times its number: 300, 450 and 600
  // for levels 2, 3 and 4.
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), coins - 30.0f + 300.0f + 450.0f + 600.0f);
  EXPECT_EQ(user()->getRoomStatus(2), UserData::kRoomActive);
  EXPECT_NE(user()->getRoomStatus(3), UserData::kRoomActive);
  EXPECT_EQ(UserDataQueue::getInstance()->count(), queued + 1);  // "ROOM__UNLOCK_BY_LEVEL" for room 2
  EXPECT_EQ(user()->getAchievementCompleteCount("group5"), 4);
  EXPECT_EQ(user()->getAchievementCompleteCount("group13"), 1);
  EXPECT_EQ(room->getHeader()->getLevelLabel()->getString(), "4");

  // The popups come one at a time, in order: levels 2 and 3, the room unlocked at 3, level 4.
  std::vector<std::string> seen;
  // Four popups are expected; the limit of six lets a surplus one show up in the list, yet ends
  // the loop if a popup refuses to close.
  for (int i = 0; i < 6 && OverlayLayer::getPopupCount() > 0; ++i) {
    if (auto* levelUp = dynamic_cast<LevelUpPopupLayer*>(front())) {
      seen.push_back("level " + std::to_string(levelUp->getLevel()));
      EXPECT_FLOAT_EQ(levelUp->getCoins(), 150.0f * levelUp->getLevel());
      // The bet shown is looked up six places past the level, so level 4 reads entry 10.
      EXPECT_FLOAT_EQ(levelUp->getMaxBet(), configs()->getBetCoins(levelUp->getLevel() + 6));
      EXPECT_FALSE(spinButtonEnabled());
      ASSERT_TRUE(tapPopupButton("btnLevelUpCollect"));
    } else if (auto* system = dynamic_cast<SystemPopupLayer*>(front())) {
      seen.push_back("room unlocked");
      ASSERT_TRUE(touch_.tapNode(system->getActionButton()));
    } else {
      FAIL() << "unexpected popup";
    }
    tick();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"level 2", "level 3", "room unlocked", "level 4"}));
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_TRUE(spinButtonEnabled());
}

TEST_F(ProgressionTest, LevelUpsStopAtTheHighestLevel) {
  // Level and experience are both set, so the spin starts at the top level with experience to
  // spare and must open no popup.
  user()->setUserLevel(100);
  user()->setExp(1.0e9f);
  GameScene* room = enter();
  EXPECT_FLOAT_EQ(room->getHeader()->getExpBar()->getPercentage(), 100.0f);  // full from the entry on
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  EXPECT_EQ(user()->getUserLevel(), 100);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_FLOAT_EQ(room->getHeader()->getExpBar()->getPercentage(), 100.0f);
}

TEST_F(ProgressionTest, RoomBarAdvancesByTheBetAndTheUpgradeButtonShowsAtTheCap) {
  user()->setRoomExperience(1, 19990.0f);  // star level 0 needs 20000
  GameScene* room = enter();
  RoomProgressLayer* progress = room->getRoomProgress();
  EXPECT_NEAR(progress->getPercentage(), 99.95f, 0.01f);
  EXPECT_FALSE(progress->getUpgradeButton()->isVisible());
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  // 19990 plus the 30-coin bet would be 20020; the stored value stops at the cap of 20000.
  EXPECT_FLOAT_EQ(user()->getRoomExperience(1), 20000.0f);
  EXPECT_EQ(user()->getRoomStatus(1), UserData::kRoomUpgradeable);
  EXPECT_FLOAT_EQ(progress->getPercentage(), 100.0f);
  EXPECT_TRUE(progress->getUpgradeButton()->isVisible());
  EXPECT_FALSE(progress->getStars()->isVisible());

  // The bought upgrade: the next star level, the bar starts over.
  room->upgradeRoom();
  EXPECT_EQ(user()->getRoomLevel(1), 1);
  EXPECT_FALSE(progress->getUpgradeButton()->isVisible());
  EXPECT_TRUE(progress->getStars()->isVisible());
  EXPECT_FLOAT_EQ(progress->getPercentage(), 0.0f);
}

// A room at the last star level shows its five stars and a full bar, before and after a
// spin, and never the upgrade button.
TEST_F(ProgressionTest, FullyUpgradedRoomShowsAFullBarAndNoUpgradeButton) {
  user()->setRoomLevel(1, 5);
  // With zero experience, the full bar can only come from the star level.
  user()->setRoomExperience(1, 0.0f);
  GameScene* room = enter();
  RoomProgressLayer* progress = room->getRoomProgress();
  // The checks run before the spin, so the second pass sees the state left by the first spin.
  for (int spin = 0; spin < 2; ++spin) {
    SCOPED_TRACE(spin);
    EXPECT_FLOAT_EQ(progress->getPercentage(), 100.0f);
    EXPECT_FALSE(progress->getUpgradeButton()->isVisible());
    EXPECT_TRUE(progress->getStars()->isVisible());
    ASSERT_TRUE(tap("btnSpin"));
    finishSpin();
  }
}

TEST_F(ProgressionTest, UpgradeButtonNeedsAConnectionAndTheOfferComesFromTheRoom) {
  user()->setRoomExperience(1, 20000.0f);
  user()->setRoomStatus(1, UserData::kRoomUpgradeable);
  GameScene* room = enter();
  ASSERT_TRUE(touch_.tapNode(room->getRoomProgress()->getUpgradeButton()));  // no Java half: offline
  auto* offline = dynamic_cast<SystemPopupLayer*>(front());
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->getId(), SystemPopupLayer::kNoConnection);
  // Clears the offline popup before the offer is requested directly, without going through the
  // button's connection check.
  offline->hide(true);
  room->showGameRoomUpgradePopup();
  // The offer waits on the room for the store's catalogue.
  bool offered = false;
  // The offer is looked for among the room's own children, because front() would not show that the
  // room holds it.
  for (const auto& child : room->getChildren())
    if (dynamic_cast<GameRoomUpgradePopupLayer*>(child.get())) offered = true;
  EXPECT_TRUE(offered);
}

}  // namespace
