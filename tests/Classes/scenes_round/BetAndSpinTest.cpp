#include "Classes/Line.h"
#include "Classes/layers/GameLineLayer.h"
#include "Classes/layers/HeaderFrameLayer.h"
#include "Classes/model/data/QueueObj.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/GameServerHelper.h"
#include "RoomFixture.h"

namespace {

using BetTest = RoomTest;

TEST_F(BetTest, RoomEntryTakesTheDefaultLinesAndTheRoomsCoinStep) {
  GameScene* room = enter();
  EXPECT_EQ(room->getBetLines(), 30);
  // "defaultRoomLineBet"[0] is 1, the first step: the next press takes step 1.
  EXPECT_FLOAT_EQ(room->getBetCoins(), 1.0f);
  EXPECT_EQ(room->getCountClickedBetCoins(), 1);
  EXPECT_EQ(user()->getRoomLastBetLine(1), 30);
  EXPECT_FLOAT_EQ(user()->getRoomLastBetCoin(1), 1.0f);
  EXPECT_EQ(room->getLineLayer()->shownLineCount(), 30);
  EXPECT_EQ(room->getFooter()->getBetTotalLabel()->getString(), "30.00");
}

TEST_F(BetTest, LinesButtonAtThirtyGivesOneLineAndOnlyItsPicture) {
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnLines"));
  EXPECT_EQ(room->getBetLines(), 1);
  EXPECT_EQ(room->getLineLayer()->shownLineCount(), 1);
  EXPECT_TRUE(room->getLineLayer()->getLine(1)->isVisible());
  EXPECT_EQ(user()->getRoomLastBetLine(1), 1);
  EXPECT_EQ(room->getFooter()->getBetLinesLabel()->getString(), "1");
  EXPECT_EQ(room->getFooter()->getBetTotalLabel()->getString(), "1.00");
  ASSERT_TRUE(tap("btnLines"));
  EXPECT_EQ(room->getBetLines(), 2);
  EXPECT_EQ(room->getLineLayer()->shownLineCount(), 2);
}

TEST_F(BetTest, LevelOnePlayerCyclesThroughEightCoinSteps) {
  GameScene* room = enter();
  std::vector<float> seen;
  for (int press = 0; press < 9; ++press) {
    ASSERT_TRUE(tap("btnCoins"));
    seen.push_back(room->getBetCoins());
  }
  // Entry took step 0; presses run steps 1 to 7, then start again at step 0.
  EXPECT_EQ(seen, (std::vector<float>{2, 3, 4, 5, 8, 10, 15, 1, 2}));
  EXPECT_FLOAT_EQ(user()->getRoomLastBetCoin(1), 2.0f);
  EXPECT_EQ(room->getFooter()->getBetCoinsLabel()->getString(), "2.00");
}

TEST_F(BetTest, BetMaxSpinsThirtyLinesOfTheLevelsLargestStep) {
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnBetMax"));
  EXPECT_EQ(room->getBetLines(), 30);
  EXPECT_FLOAT_EQ(room->getBetCoins(), 15.0f);  // "betCoins"[1 + 6]
  EXPECT_TRUE(room->getIsSpinning());
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f - 450.0f);
  EXPECT_FLOAT_EQ(user()->getRoomLastBetCoin(1), 15.0f);
}

// What one paid spin writes, and the round back to idle with the buttons enabled.
TEST_F(BetTest, PaidLosingSpinWritesCoinsExperienceCountsAndGivesTheButtonsBack) {
  user()->setSpinTimes(7);
  user()->setLaunchGameSpinTimes(3);
  user()->setHigherWinChanceSpinRemain(4);
  GameScene* room = enter();
  const float exp = user()->getExp();
  const float roomExp = user()->getRoomExperience(1);
  ASSERT_TRUE(tap("btnSpin"));
  EXPECT_TRUE(room->getIsSpinning());
  EXPECT_FALSE(spinButtonEnabled());
  EXPECT_TRUE(room->getFooter()->getButton("btnSpinAuto")->isEnabled());
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f - 30.0f);
  EXPECT_FLOAT_EQ(user()->getExp(), exp + 30.0f);
  EXPECT_FLOAT_EQ(user()->getRoomExperience(1), roomExp + 30.0f);
  EXPECT_EQ(user()->getSpinTimes(), 8);
  EXPECT_EQ(user()->getLaunchGameSpinTimes(), 4);
  EXPECT_EQ(user()->getAchievementCompleteCount("group4"), 1);

  // A second press while the reels run does nothing: neither the disabled button nor a
  // direct call takes another bet or counts another spin.
  tap("btnSpin");
  room->spin();
  EXPECT_TRUE(room->getIsSpinning());
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f - 30.0f);
  EXPECT_EQ(user()->getSpinTimes(), 8);
  EXPECT_FLOAT_EQ(user()->getExp(), exp + 30.0f);
  finishSpin();
  EXPECT_FLOAT_EQ(room->getlastWin(), 0.0f);
  EXPECT_FALSE(room->getIsWon());
  EXPECT_EQ(user()->getHigherWinChanceSpinRemain(), 3);
  EXPECT_TRUE(spinButtonEnabled());
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f - 30.0f);
  EXPECT_EQ(user()->getAchievementCompleteCount("group8"), 30);
}

TEST_F(BetTest, LinePayIsOddsTimesCoinsPerLineAndGoesToTheProfile) {
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnCoins"));  // 2 coins per line, 30 lines
  queueWindow(middleRun(16, 3));  // clover x3 on line 1; lines 16 and 17 get two, which pay nothing
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  const float odds = static_cast<float>(configs()->getSymbolPayout(16, "winOdds3"));
  ASSERT_GT(odds, 0.0f);
  EXPECT_FLOAT_EQ(room->getlastWin(), odds * 2.0f);
  EXPECT_TRUE(room->getIsWon());
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f - 60.0f + odds * 2.0f);
  EXPECT_EQ(user()->getAchievementCompleteCount("group23"), static_cast<int>(odds * 2.0f));
  EXPECT_EQ(user()->getAchievementCompleteCount("group30"), 1);
  EXPECT_EQ(room->getLineLayer()->getWonLines(), std::vector<int>{1});
  EXPECT_TRUE(spinButtonEnabled());
}

TEST_F(BetTest, TooFewCoinsLowersTheBetAndSpinsWhatFits) {
  user()->setTotalCoin(12.5f);
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnCoins"));
  ASSERT_TRUE(tap("btnSpin"));  // 30 x 2 > 12.5: step 0, then 12 lines; no popup
  EXPECT_TRUE(room->getIsSpinning());
  EXPECT_EQ(room->getBetLines(), 12);
  EXPECT_FLOAT_EQ(room->getBetCoins(), 1.0f);
  EXPECT_EQ(room->getCountClickedBetCoins(), 0);
  EXPECT_FLOAT_EQ(user()->getRoomLastBetCoin(1), 1.0f);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 0.5f);
}

TEST_F(BetTest, OutOfCoinsWithTheNewbieFlagGrantsTheNewbieCoinsThenSpins) {
  user()->setTotalCoin(0.0f);
  user()->setHasNewbieBonus(true);
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnSpin"));
  EXPECT_FALSE(room->getIsSpinning());
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 3000.0f);
  EXPECT_FALSE(user()->getHasNewbieBonus());
  // The reward notice shows the amount; closing it gives the round back.
  ASSERT_EQ(OverlayLayer::getPopupCount(), 1);
  EXPECT_TRUE(dynamic_cast<SystemPopupLayer*>(front()));
  dynamic_cast<SystemPopupLayer*>(front())->hide(true);
  ASSERT_TRUE(tap("btnSpin"));
  EXPECT_TRUE(room->getIsSpinning());
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 3000.0f - 30.0f);
}

TEST_F(BetTest, OutOfCoinsWithoutNewbieShowsTheOutOfCoinsPopupOncePerInterval) {
  user()->setTotalCoin(0.5f);  // below the smallest step: the popup is always due
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnSpin"));
  EXPECT_FALSE(room->getIsSpinning());
  EXPECT_EQ(frontEventId(), InGameEventPopupLayer::OutOfCoins);
  EXPECT_EQ(user()->getOutOfCoinLastShownTime(), static_cast<int>(engine::Clock::now()));
  EXPECT_EQ(room->getBetLines(), 1);  // lowered as far as it goes
  ASSERT_TRUE(tapPopupButton("btnOutOfCoinsPopupClose"));
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
}

// Signed in, each spin queues its bet for the server, and each coin win its own change.
TEST_F(BetTest, SignedInSpinsQueueTheBetAndTheWinForTheServer) {
  GameServerHelper::setLoginCheck([] { return true; });
  UserDataQueue* queue = UserDataQueue::getInstance();
  while (queue->getFromQueue()) queue->deleteFromQueue();
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnLines"));
  queueWindow(middleRun(12, 2));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  GameServerHelper::setLoginCheck({});

  engine::RefPtr<QueueObj> bet = queue->getFromQueue();
  ASSERT_TRUE(bet);
  EXPECT_EQ(bet->getQueueType(), QueueObj::kProfile);
  EXPECT_EQ(bet->getRoomId(), 1);
  EXPECT_DOUBLE_EQ(bet->getCoin(), -1.0);
  EXPECT_DOUBLE_EQ(bet->getUserExp(), 1.0);
  EXPECT_DOUBLE_EQ(bet->getRoomExp(), 1.0);
  queue->deleteFromQueue();
  engine::RefPtr<QueueObj> win = queue->getFromQueue();
  ASSERT_TRUE(win);
  EXPECT_DOUBLE_EQ(win->getCoin(), 5.0);
  EXPECT_DOUBLE_EQ(win->getUserExp(), 0.0);
  queue->deleteFromQueue();
  EXPECT_FALSE(queue->getFromQueue());
  (void)room;
}

TEST_F(BetTest, SpinsSinceLaunchStartOverAfterThirty) {
  user()->setLaunchGameSpinTimes(29);
  enter();
  ASSERT_TRUE(tap("btnSpin"));
  EXPECT_EQ(user()->getLaunchGameSpinTimes(), 30);
  finishSpin();
  EXPECT_EQ(user()->getLaunchGameSpinTimes(), 0);
}

// One listed line: shown, blinked three times, then the display keeps cycling on it.
TEST_F(BetTest, WinningLineDisplayBlinksItsLineAndTheNextSpinStopsIt) {
  GameScene* room = enter();
  queueWindow(middleRun(16, 3));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  GameLineLayer* lines = room->getLineLayer();
  engine::Sprite* line = lines->getLine(1);
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(lines->shownLineCount(), 1);
  advance(0.5f);
  EXPECT_GT(line->getOpacity(), 200);  // faded in
  advance(0.5f);
  EXPECT_LT(line->getOpacity(), 50);  // and out
  // A round is three blinks of all the listed lines and three of each alone, 2 s a blink: one
  // line blinks six times in 12 s, and again in the next round, never hidden.
  auto blinksOver = [&](float seconds) {
    int blinks = 0;
    bool lit = false;
    for (float t = 0.0f; t < seconds - 1e-3f; t += kStep) {
      tick();
      EXPECT_TRUE(line->isVisible());
      if (!lit && line->getOpacity() > 200) ++blinks;
      lit = line->getOpacity() > 200 ? true : line->getOpacity() < 50 ? false : lit;
    }
    return blinks;
  };
  EXPECT_EQ(blinksOver(11.0f), 5);  // the first blink was counted above
  EXPECT_EQ(blinksOver(12.0f), 6);
  EXPECT_EQ(blinksOver(12.0f), 6);
  EXPECT_EQ(lines->shownLineCount(), 1);
  ASSERT_TRUE(tap("btnSpin"));
  EXPECT_EQ(lines->shownLineCount(), 0);
  EXPECT_TRUE(lines->getWonLines().empty());
}

// Two listed lines: both blink three times (fade in 0.5 s, out 0.5 s, wait 1 s), then each
// alone three times in turn, and the whole round again, until the next spin.
TEST_F(BetTest, WinningLineDisplayBlinksAllThenEachLineInTurnForever) {
  GameScene* room = enter();
  GameLineLayer* lines = room->getLineLayer();
  lines->drawWinningLineAction({Line::create(4), Line::create(9)});
  struct Sample {
    float at;  // seconds since the display started
    bool four, nine;
    bool lit;  // faded in (else faded out)
  } samples[] = {
      {0.5f, true, true, true},     {1.0f, true, true, false},    {2.5f, true, true, true},
      {4.5f, true, true, true},     {5.0f, true, true, false},    {6.5f, false, true, true},
      {7.0f, false, true, false},   {10.5f, false, true, true},   {12.5f, true, false, true},
      {16.5f, true, false, true},   {18.5f, true, true, true},    {24.5f, false, true, true},
      {30.5f, true, false, true},
  };
  float now = 0.0f;
  for (const Sample& s : samples) {
    SCOPED_TRACE(testing::Message() << "at " << s.at << " s");
    advance(s.at - now);
    now = s.at;
    EXPECT_EQ(lines->getLine(4)->isVisible(), s.four);
    EXPECT_EQ(lines->getLine(9)->isVisible(), s.nine);
    engine::Sprite* blinking = lines->getLine(s.four ? 4 : 9);
    if (s.lit)
      EXPECT_GT(blinking->getOpacity(), 200);
    else
      EXPECT_LT(blinking->getOpacity(), 50);
    EXPECT_EQ(lines->shownLineCount(), (s.four ? 1 : 0) + (s.nine ? 1 : 0));
  }
}

}  // namespace
