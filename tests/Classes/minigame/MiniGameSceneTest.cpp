#include "Classes/minigame/MiniGame1Scene.h"
#include "Classes/minigame/MiniGame2Scene.h"
#include "Classes/minigame/MiniGame3Scene.h"
#include "MiniGameFixture.h"
#include "tools/lumora-sim/sim/SimMiniGame.h"

namespace {

// A type 1 round: the pick's draw, 0 (level 5 with the test chances) or 95 (level 1), then
// the levels of the other four items.
std::deque<long> type1Round(long pickDraw) {
  if (pickDraw == 0) return {0, 0, 1, 2, 3};
  return {pickDraw, 1, 2, 3, 4};
}

TEST_F(MiniGameTest, TypeOneFirstPickCannotLoseAndALaterZeroEndsWithRoundOnesPoints) {
  useMiniGame(game(1));
  std::deque<long> draws = type1Round(95);
  for (long n : type1Round(95)) draws.push_back(n);
  script(draws);
  enter();
  MiniGameScene* mini = openFromSpin();
  ASSERT_TRUE(dynamic_cast<MiniGame1Scene*>(mini));
  EXPECT_EQ(rand48_->seeded, engine::Clock::now());  // seeded with the time when it was built
  EXPECT_FALSE(mini->isAcceptingPicks());
  EXPECT_FALSE(pick(0));  // the chests take picks once their start animations have played

  ASSERT_TRUE(waitForPicks());
  ASSERT_TRUE(pick(2));
  auto* one = dynamic_cast<MiniGame1Scene*>(miniGame());
  EXPECT_EQ(one->getLastReveal().level, 1);  // the 0 of round 1 shows as a 1
  EXPECT_FALSE(one->getLastReveal().ends);
  EXPECT_EQ(one->getPoints(), 10);
  ASSERT_TRUE(waitForPicks());
  EXPECT_EQ(one->getPlay().getRound(), 2);
  ASSERT_TRUE(pick(0));
  EXPECT_TRUE(one->getLastReveal().ends);

  const float before = user()->getTotalCoin();
  playUntilRoom();
  ASSERT_TRUE(room());
  auto* result = dynamic_cast<MiniGameResultPopupLayer*>(front());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->getPointsLabel()->getString(), "10");
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), before + 10.0f * 1.0f);  // 1 coin a line (room default)
  EXPECT_EQ(user()->getAchievementCompleteCount("group10"), 0);
  EXPECT_EQ(user()->getAchievementCompleteCount("group12"), 10);
}

TEST_F(MiniGameTest, FiveRoundsCompletedCountOnlyInRoomOne) {
  for (int roomId : {1, 2}) {
    useMiniGame(game(1), roomId);
    user()->setAchievementCompleteCount("group10", 0);
    std::deque<long> draws;
    // Four winning rounds, then a 0 in round 5: the game reached its last round all the same.
    for (int round = 0; round < 4; ++round)
      for (long n : type1Round(0)) draws.push_back(n);
    for (long n : type1Round(95)) draws.push_back(n);
    script(draws);
    ASSERT_TRUE(openDirect<MiniGame1Scene>(roomId)) << roomId;
    EXPECT_EQ(playUntilRoom(), 5) << roomId;
    ASSERT_TRUE(room()) << roomId;
    EXPECT_EQ(user()->getAchievementCompleteCount("group10"), roomId == 1 ? 1 : 0) << roomId;
    EXPECT_EQ(user()->getAchievementCompleteCount("group12"), 4 * 40) << roomId;
    OverlayLayer::cleanStack();
  }
}

TEST_F(MiniGameTest, TypeTwoWithOneItemCannotLose) {
  engine::ValueMap g = game(2);
  g["numberOfItems"] = 1;
  useMiniGame(g);
  script({0, 95});  // the deal, then a draw of level 0 for the only pick
  ASSERT_TRUE(openDirect<MiniGame2Scene>(1));
  ASSERT_TRUE(waitForPicks());
  ASSERT_TRUE(pick(0));
  EXPECT_EQ(miniGame()->getPoints(), 10);
  EXPECT_TRUE(miniGame()->getPlay().isOver());
  EXPECT_FALSE(pick(0));
  playUntilRoom();
  EXPECT_TRUE(room());
  EXPECT_EQ(user()->getAchievementCompleteCount("group12"), 10);
}

TEST_F(MiniGameTest, TypeTwoTakesEachItemOnceAndEndsOnALoss) {
  engine::ValueMap g = game(2);
  g["numberOfItems"] = 4;
  useMiniGame(g);
  script({0, 1, 2, 3, 0, 95});  // deal 1..4; level 6, then level 0
  ASSERT_TRUE(openDirect<MiniGame2Scene>(1));
  ASSERT_TRUE(waitForPicks());
  ASSERT_TRUE(pick(1));
  EXPECT_FALSE(miniGame()->isAcceptingPicks());  // while the pick shows
  ASSERT_TRUE(waitForPicks());
  EXPECT_FALSE(pick(1));  // gone from the board
  ASSERT_TRUE(pick(3));
  EXPECT_EQ(miniGame()->getPoints(), 50);
  EXPECT_TRUE(miniGame()->getPlay().isOver());
  playUntilRoom();
  EXPECT_TRUE(room());
}

TEST_F(MiniGameTest, TypeThreeScoresEveryRoundFromOnePick) {
  engine::ValueMap g = game(3);
  g["maxRound"] = 3;
  useMiniGame(g);
  script({95, 0, 10});  // levels 0, 4 and 3: 0 + 40 + 30
  ASSERT_TRUE(openDirect<MiniGame3Scene>(1));
  ASSERT_TRUE(waitForPicks());
  ASSERT_TRUE(pick(4));
  EXPECT_EQ(playUntilRoom(4), 0);  // no further pick is asked for
  ASSERT_TRUE(room());
  EXPECT_EQ(user()->getAchievementCompleteCount("group12"), 70);
}

TEST_F(MiniGameTest, UnknownGameTypeOpensNothing) {
  useMiniGame(game(4));
  enter();
  queueWindow(middleRun(SymbolId::MiniGame, 3));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  advanceUntil([] { return dynamic_cast<MiniGameIntroPopupLayer*>(front()) != nullptr; }, 5.0f);
  ASSERT_TRUE(tapPopupButton("minigameBtnStart"));
  advance(2.0f);
  EXPECT_EQ(running(), scene_.get());
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_TRUE(spinButtonEnabled());
}

TEST_F(MiniGameTest, ReturnRestoresTheBetPaysFriendsAndResumesFreeSpins) {
  user()->setFreeSpin(3);
  user()->resetEnterRoomTime();  // entered just now: no hours played yet
  engine::ValueMap handOver;
  handOver["showMiniGameResult"] = "true";
  handOver["miniGameBonus"] = 120;
  handOver["roomBetCoins"] = 50;
  handOver["roomBetLine"] = 10;
  handOver["fdBonus"] = 10000;
  handOver["friendCount"] = 3;
  GameScene* r = enter(1, handOver);
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f + 0.5f * 120 + 3 * 100.0f);
  EXPECT_EQ(r->getBetLines(), 10);
  EXPECT_FLOAT_EQ(r->getBetCoins(), 0.5f);
  auto* result = dynamic_cast<MiniGameResultPopupLayer*>(front());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->getCoinsPerLineLabel()->getString(), "$0.50");
  EXPECT_EQ(result->getFriendsBonusLabel()->getString(), "$300.00");
  EXPECT_EQ(result->getTotalLabel()->getString(), "$360.00");
  EXPECT_FALSE(r->getIsSpinning());  // free spins wait for the popup
  ASSERT_TRUE(tapPopupButton("minigameBtnBacktoGame"));
  advance(1.5f);
  EXPECT_TRUE(r->isFreeSpinMode());
  EXPECT_EQ(r->getFreeSpinLeft(), 2);
}

// The simulator plays the shipped mini-game with the game's rules: the same seed and the
// same picks score the same points.
TEST_F(MiniGameTest, SimulatorScoresTheShippedMiniGameLikeTheScene) {
  std::string error;
  auto sim = SimMiniGame::load(std::string(LUMORA_SOURCE_DIR) + "/content/rm001/data/miniGame.plist", error);
  ASSERT_TRUE(sim) << error;
  int differentScores = 0, last = -1;
  for (std::int64_t seed : {kNow, kNow + 1, kNow + 2, kNow + 3, kNow + 4, kNow + 5}) {
    engine::Clock::setNow(seed);
    engine::Random::setRand48Source(nullptr);
    ASSERT_TRUE(openDirect<MiniGame1Scene>(1));
    const int points = (playUntilRoom(0), user()->getAchievementCompleteCount("group12"));
    EXPECT_EQ(points, sim->play(static_cast<long>(seed))) << seed;
    if (points != last) ++differentScores;
    last = points;
    OverlayLayer::cleanStack();
  }
  EXPECT_GT(differentScores, 1);  // the seeds do play different games
}

}  // namespace
