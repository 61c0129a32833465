#include "Classes/layers/FreeSpinSprite.h"
#include "Classes/layers/GameLineLayer.h"
#include "Classes/layers/HeaderFrameLayer.h"
#include "libs/GameUtils/include/NumberLayer.h"
#include "Classes/popups/SharePopupLayer.h"
#include "RoomFixture.h"

namespace {

using OutcomeTest = RoomTest;

// One line of one coin: a diamond pair on line 1 pays exactly five times the bet.
TEST_F(OutcomeTest, WinOfExactlyFiveTimesTheBetShowsTheBigWinPopupThenGivesTheButtonsBack) {
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnLines"));
  ASSERT_EQ(configs()->getSymbolPayout(12, "winOdds2"), 5);
  queueWindow(middleRun(12, 2));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  EXPECT_FLOAT_EQ(room->getlastWin(), 5.0f);
  EXPECT_EQ(frontEventId(), InGameEventPopupLayer::BigWin);
  auto* amount = dynamic_cast<GameUtils::NumberLayer*>(frontEvent()->getChildByName("winAmount"));
  ASSERT_TRUE(amount);
  EXPECT_EQ(amount->getText(), "5.00");  // what the spin won
  EXPECT_FALSE(spinButtonEnabled());
  advanceUntil([] { return OverlayLayer::getPopupCount() == 0; });
  EXPECT_TRUE(spinButtonEnabled());
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f - 1.0f + 5.0f);
}

TEST_F(OutcomeTest, WinJustBelowFiveTimesTheBetShowsNoPopup) {
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnLines"));
  ASSERT_TRUE(tap("btnLines"));  // 2 lines: 5 is 2.5 times the bet
  queueWindow(middleRun(12, 2));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  EXPECT_FLOAT_EQ(room->getlastWin(), 5.0f);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_TRUE(spinButtonEnabled());
}

TEST_F(OutcomeTest, BigWinDuringAutomaticSpinsClosesAfterAboutTwoSecondsAndTheNextSpinFollowsOneSecondLater) {
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnLines"));
  queueWindow(middleRun(12, 2));
  ASSERT_TRUE(tap("btnSpinAuto"));
  EXPECT_TRUE(room->isAutoSpinMode());
  EXPECT_EQ(room->getAutoSpinLeft(), 24);
  EXPECT_TRUE(room->getFooter()->getButton("btnSpinAutoStop")->isVisible());
  finishSpin();
  ASSERT_EQ(frontEventId(), InGameEventPopupLayer::BigWin);
  const float shown = advanceUntil([] { return OverlayLayer::getPopupCount() == 0; });
  EXPECT_NEAR(shown, 1.9f, 0.11f);
  const float pause = advanceUntil([room] { return room->getIsSpinning(); });
  EXPECT_NEAR(pause, 1.0f, 0.11f);
  EXPECT_EQ(room->getAutoSpinLeft(), 23);
}

TEST_F(OutcomeTest, DueBigWinShareIsOfferedAndItsCollectContinuesTheAutomaticSpins) {
  user()->setPopupSpecialWinLastShownTime("bigWin", static_cast<int>(kNow) - 1801);
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnLines"));
  queueWindow(middleRun(12, 2));
  ASSERT_TRUE(tap("btnSpinAuto"));
  finishSpin();
  advanceUntil([] { return dynamic_cast<SharePopupLayer*>(front()) != nullptr; });
  auto* share = dynamic_cast<SharePopupLayer*>(front());
  ASSERT_TRUE(share);
  EXPECT_EQ(share->getPopupId(), SharePopupLayer::BigWin);
  EXPECT_EQ(user()->getPopupSpecialWinLastShownTime("bigWin"), static_cast<int>(engine::Clock::now()));
  advance(3.0f);
  EXPECT_FALSE(room->getIsSpinning());  // the share popup waits for the player
  ASSERT_TRUE(tapPopupButton("btnLevelUpCollect"));
  EXPECT_NEAR(advanceUntil([room] { return room->getIsSpinning(); }), 1.0f, 0.11f);
}

TEST_F(OutcomeTest, StopButtonEndsAutomaticSpinsAndResetsTheCounter) {
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnSpinAuto"));
  finishSpin();
  advance(0.5f);
  ASSERT_TRUE(tap("btnSpinAutoStop"));
  advance(2.0f);
  EXPECT_FALSE(room->getIsSpinning());
  EXPECT_FALSE(room->isAutoSpinMode());
  EXPECT_EQ(room->getAutoSpinLeft(), 25);
  EXPECT_TRUE(room->getFooter()->getButton("btnSpin")->isVisible());
  EXPECT_TRUE(spinButtonEnabled());
}

TEST_F(OutcomeTest, AutomaticSpinsRunOutAndGiveTheButtonsBack) {
  user()->setTotalCoin(100000.0f);
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnSpinAuto"));
  int spins = 1;
  for (int i = 0; i < 30 && room->isAutoSpinMode(); ++i) {
    finishSpin();
    advanceUntil([room] { return room->getIsSpinning() || !room->isAutoSpinMode(); }, 3.0f);
    if (room->getIsSpinning()) ++spins;
  }
  EXPECT_EQ(spins, 25);
  EXPECT_FALSE(room->isAutoSpinMode());
  EXPECT_TRUE(spinButtonEnabled());
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 100000.0f - 25 * 30.0f);
}

TEST_F(OutcomeTest, AutomaticSpinsStopWhenTheCoinsRunOut) {
  user()->setTotalCoin(60.0f);
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnSpinAuto"));
  finishSpin();
  advanceUntil([room] { return room->getIsSpinning(); }, 2.0f);
  finishSpin();
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 0.0f);
  advance(1.5f);  // the third spin finds no coins: automatic spins end with the popup
  EXPECT_FALSE(room->getIsSpinning());
  EXPECT_FALSE(room->isAutoSpinMode());
  EXPECT_EQ(room->getAutoSpinLeft(), 25);
  EXPECT_EQ(frontEventId(), InGameEventPopupLayer::OutOfCoins);
  ASSERT_TRUE(tapPopupButton("btnOutOfCoinsPopupClose"));
  EXPECT_TRUE(spinButtonEnabled());
}

TEST_F(OutcomeTest, FreeSpinsWithTooFewCoinsRunFreeAndTheChainStopsAtZero) {
  user()->setTotalCoin(0.0f);
  user()->setFreeSpin(2);
  const float exp = user()->getExp();
  GameScene* room = enter();
  // Free spins left from an earlier visit start at once.
  EXPECT_TRUE(room->isFreeSpinMode());
  EXPECT_TRUE(room->getIsSpinning());
  EXPECT_EQ(user()->getFreeSpin(), 1);
  EXPECT_TRUE(room->getFreeSpinBadge()->isVisible());
  EXPECT_TRUE(room->getFooter()->getButton("btnSpinAuto")->isEnabled());
  finishSpin();
  EXPECT_NEAR(advanceUntil([room] { return room->getIsSpinning(); }), 1.0f, 0.11f);
  EXPECT_EQ(user()->getFreeSpin(), 0);
  finishSpin();
  advance(1.5f);
  EXPECT_FALSE(room->getIsSpinning());
  EXPECT_FALSE(room->isFreeSpinMode());
  EXPECT_FALSE(room->getFreeSpinBadge()->isVisible());
  EXPECT_TRUE(spinButtonEnabled());
  EXPECT_TRUE(room->getFooter()->getButton("btnSpinAuto")->isEnabled());
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 0.0f);
  EXPECT_FLOAT_EQ(user()->getExp(), exp + 60.0f);  // experience for free spins too
  EXPECT_EQ(user()->getSpinTimes(), 2);
}

// The automatic-spin button stays usable during free spins: between two of them it takes
// the next one at once, counted and free; while the reels turn it does nothing.
TEST_F(OutcomeTest, AutomaticSpinButtonDuringFreeSpinsTakesTheNextFreeSpinAtOnce) {
  user()->setFreeSpin(3);
  GameScene* room = enter();
  ASSERT_TRUE(room->getIsSpinning());
  ASSERT_EQ(user()->getFreeSpin(), 2);
  ASSERT_TRUE(tap("btnSpinAuto"));  // while the first free spin turns
  EXPECT_EQ(user()->getFreeSpin(), 2);
  EXPECT_FALSE(room->isAutoSpinMode());
  finishSpin();
  advance(0.3f);
  ASSERT_FALSE(room->getIsSpinning());
  ASSERT_TRUE(tap("btnSpinAuto"));
  EXPECT_TRUE(room->getIsSpinning());
  EXPECT_EQ(user()->getFreeSpin(), 1);
  EXPECT_FALSE(room->isAutoSpinMode());
  finishSpin();
  // The press replaced the pending free spin: the last one follows 1.0 s after this one.
  EXPECT_NEAR(advanceUntil([room] { return room->getIsSpinning(); }), 1.0f, 0.11f);
  EXPECT_EQ(user()->getFreeSpin(), 0);
  finishSpin();
  advance(2.0f);
  EXPECT_FALSE(room->getIsSpinning());
  EXPECT_FALSE(room->isFreeSpinMode());
  EXPECT_EQ(user()->getSpinTimes(), 3);
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f);
  EXPECT_TRUE(spinButtonEnabled());
}

TEST_F(OutcomeTest, ThreeScattersDuringFreeSpinsAddToTheChainWithoutAStop) {
  user()->setFreeSpin(2);
  GameScene* room = enter();
  // The first free spin shows three scatters, off the bet lines' runs.
  ReelWindow scatters = with(with(with(losing(), 0, 0, SymbolId::Scatter), 0, 2, SymbolId::Scatter), 2, 4,
                             SymbolId::Scatter);
  queueWindow(scatters);
  ASSERT_TRUE(room->getIsSpinning());
  finishSpin();
  EXPECT_EQ(frontEventId(), InGameEventPopupLayer::Scatter);
  EXPECT_EQ(room->getFreeSpinLeft(), 1 + 10);  // "InGameScatterFreeSpin"[0]
  EXPECT_EQ(user()->getFreeSpin(), 11);
  EXPECT_EQ(user()->getAchievementCompleteCount("group27"), 1);
  // The popup closes itself and the next free spin starts right away.
  advanceUntil([room] { return room->getIsSpinning(); });
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_TRUE(room->isFreeSpinMode());
  EXPECT_EQ(user()->getFreeSpin(), 10);
  EXPECT_TRUE(room->getFreeSpinBadge()->isVisible());
}

TEST_F(OutcomeTest, ScatterInAnUpgradedRoomAddsTheRoomLevelsExtraSpins) {
  user()->setRoomLevel(1, 2);
  GameScene* room = enter();
  queueWindow(with(with(with(losing(), 0, 0, SymbolId::Scatter), 1, 2, SymbolId::Scatter), 2, 4,
                   SymbolId::Scatter));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  EXPECT_EQ(room->getFreeSpinLeft(), 10 + 2 * 2);
  // Scatter popup, then free spins: the first one starts when it closes.
  advanceUntil([room] { return room->getIsSpinning(); });
  EXPECT_TRUE(room->isFreeSpinMode());
  EXPECT_EQ(user()->getFreeSpin(), 13);
}

TEST_F(OutcomeTest, LeavingWithFreeSpinsLeftAndComingBackResumesThem) {
  KVScene::setLobbyFactory([](const engine::ValueMap&) { return engine::Scene::create(); });
  user()->setFreeSpin(3);
  GameScene* room = enter();
  finishSpin();
  ASSERT_EQ(user()->getFreeSpin(), 2);
  room->cashOut();
  advance(2.0f);  // the lobby runs; the pending free spin went with the room
  EXPECT_EQ(user()->getFreeSpin(), 2);
  EXPECT_EQ(user()->getExitRoomPopup(), 1);
  GameScene* again = enter();
  EXPECT_TRUE(again->isFreeSpinMode());
  EXPECT_TRUE(again->getIsSpinning());
  EXPECT_EQ(user()->getFreeSpin(), 1);
}

// Five of a kind: popup 8, achievement "group14", then the round goes on.
TEST_F(OutcomeTest, FiveOfAKindShowsItsPopupAndFourOfAKindOnlyCounts) {
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnLines"));
  queueWindow(middleRun(19, 5));
  queueWindow(middleRun(19, 4));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  EXPECT_EQ(frontEventId(), InGameEventPopupLayer::FiveOfAKind);
  EXPECT_EQ(user()->getAchievementCompleteCount("group14"), 1);
  advanceUntil([] { return OverlayLayer::getPopupCount() == 0; });
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  EXPECT_EQ(user()->getAchievementCompleteCount("group15"), 1);
  EXPECT_TRUE(room->getIsWon());
  // 40 times the bet for plum x4: the big-win popup, nothing for four of a kind itself.
  EXPECT_EQ(frontEventId(), InGameEventPopupLayer::BigWin);
}

// The evaluator can flag a jackpot substitute in a run that pays nothing: no line is
// listed, no popup opens, and the round must still go on.
TEST_F(OutcomeTest, SpecialFlagWithoutAListedLineStillEndsTheRound) {
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnLines"));
  queueWindow(with(middleRun(SymbolId::Jackpot, 1), 1, 1, 19));  // jackpot + one plum: a run of two, no odds
  ASSERT_TRUE(tap("btnSpinAuto"));
  finishSpin();
  ASSERT_TRUE(room->getGameResult());
  EXPECT_TRUE(room->getGameResult()->getHasJackpotTrigger());
  EXPECT_FALSE(room->getGameResult()->hasWinningLine());
  EXPECT_FALSE(user()->getRoomJackpotHasTriggered(1));
  EXPECT_NEAR(advanceUntil([room] { return room->getIsSpinning(); }), 1.0f, 0.11f);
  room->spinAutoStop();
  finishSpin();
  advance(0.5f);
  EXPECT_TRUE(spinButtonEnabled());
}

}  // namespace
