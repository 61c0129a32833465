// A round cut off between its press and its pay-out (the process killed while the reels
// turn) is completed once at the next start, from what the press stored.
#include "Classes/model/data/PendingRound.h"
#include "Classes/model/data/QueueObj.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/GameServerHelper.h"
#include "RoomFixture.h"

namespace {

class RecoveryTest : public RoomTest {
 protected:
  // As a new process finds the files: nothing in memory, the director empty.
  void restart() {
    scene_ = nullptr;
    windows_.clear();
    resetProcessState();
    UserData::destory();
    engine::UserDefault::getInstance()->purge();
    GameServerHelper::setLoginCheck([] { return true; });
  }
  std::vector<double> queuedCoins() {
    std::vector<double> coins;
    UserDataQueue* queue = UserDataQueue::getInstance();
    while (engine::RefPtr<QueueObj> r = queue->getFromQueue()) {
      coins.push_back(r->getCoin());
      queue->deleteFromQueue();
    }
    return coins;
  }
};

TEST_F(RecoveryTest, RoundKilledWhileTheReelsTurnIsPaidOnceAtTheNextStart) {
  GameServerHelper::setLoginCheck([] { return true; });
  enter();
  ASSERT_TRUE(tap("btnCoins"));  // 2 coins per line, 30 lines
  ASSERT_TRUE(tap("btnSpin"));
  advance(1.0f);  // the reels are still turning
  ASSERT_TRUE(scene_->getIsSpinning());
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), 10000.0 - 60.0);
  std::optional<PendingRound> round = PendingRound::load();
  ASSERT_TRUE(round);
  EXPECT_EQ(round->roomId, 1);
  EXPECT_EQ(round->lines, 30);
  EXPECT_DOUBLE_EQ(round->coinsPerLine, 2.0);
  EXPECT_FALSE(round->freeSpin);
  // the outcome the press drew is the one kept; here, for a known pay, clover x3 on line 1
  round->window = middleRun(16, 3);
  PendingRound::save(*round);
  GameUtils::GameSave::getInstance()->flush();

  restart();
  EXPECT_EQ(user()->getTotalCoin(), 10000.0 - 60.0);
  ASSERT_TRUE(GameScene::completeInterruptedRound());
  const double odds = configs()->getSymbolPayout(16, "winOdds3");
  ASSERT_GT(odds, 0.0);
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), 10000.0 - 60.0 + odds * 2.0);
  EXPECT_FALSE(PendingRound::load());
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);  // nothing was shown
  EXPECT_EQ(user()->getAchievementCompleteCount("group30"), 1);
  // the bet and the win reached the queue once each
  EXPECT_EQ(queuedCoins(), (std::vector<double>{-60.0, odds * 2.0}));

  // a second start finds nothing to complete
  restart();
  EXPECT_FALSE(GameScene::completeInterruptedRound());
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), 10000.0 - 60.0 + odds * 2.0);
  EXPECT_TRUE(queuedCoins().empty());
}

TEST_F(RecoveryTest, InterruptedFreeSpinPaysWithoutABetAndScattersGrantTheirSpins) {
  enter();
  ASSERT_TRUE(tap("btnSpin"));
  std::optional<PendingRound> round = PendingRound::load();
  ASSERT_TRUE(round);
  const double before = user()->getTotalCoin();
  round->freeSpin = true;
  ReelWindow scatters = losing();
  for (int reel = 0; reel < 3; ++reel) scatters[0][reel] = SymbolId::Scatter;
  round->window = scatters;
  PendingRound::save(*round);
  GameUtils::GameSave::getInstance()->flush();

  restart();
  const int freeBefore = user()->getFreeSpin();
  ASSERT_TRUE(GameScene::completeInterruptedRound());
  EXPECT_GT(user()->getFreeSpin(), freeBefore);
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), before);  // three scatters pay spins, no coins
}

TEST_F(RecoveryTest, UnreadableRoundIsDroppedAndARoomThatCannotOpenReturnsTheBet) {
  GameUtils::GameSave::getInstance()->setString(PendingRound::kKey, "{\"room\": \"one\"}");
  EXPECT_FALSE(GameScene::completeInterruptedRound());
  EXPECT_FALSE(PendingRound::load());

  PendingRound gone;
  gone.roomId = 99;  // no such room in the configuration
  gone.lines = 10;
  gone.coinsPerLine = 3;
  gone.window = losing();
  PendingRound::save(gone);
  const double before = user()->getTotalCoin();
  EXPECT_TRUE(GameScene::completeInterruptedRound());
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), before + 30.0);
  EXPECT_FALSE(PendingRound::load());
}

}  // namespace
