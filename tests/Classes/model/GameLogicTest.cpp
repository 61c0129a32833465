/*
 * Feeds hand-made reel windows to the game logic and checks the payout, the flags and the winning
 * lines of the result. The caller's Line objects go in, are marked with what they won and come
 * back shared in the result. The payout also depends on the loaded configuration and on the room's
 * saved jackpot state, so each of those tests runs in its own profile sandbox.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Classes/GameLogic.h"
#include "Classes/GameResult.h"
#include "Classes/Line.h"
#include "Classes/logic/SymbolId.h"
#include "Classes/model/data/UserData.h"
#include "ProfileSandbox.h"

namespace {

// Ids start at 1, because Line::create() gives null for 0; it does so for 31 as well, so n must
// stay below that.
std::vector<engine::RefPtr<Line>> betLines(int n) {
  std::vector<engine::RefPtr<Line>> lines;
  for (int id = 1; id <= n; ++id) lines.push_back(Line::create(id));
  return lines;
}

// The fillers all differ: row 0 gets 50 to 54 and row 2 gets 60 to 64, while 55 to 59 in row 1 are
// replaced by the wanted symbols.
ReelWindow window(std::array<int, 5> middleRow) {
  ReelWindow w{};
  for (int row = 0; row < 3; ++row)
    for (int reel = 0; reel < 5; ++reel) w[row][reel] = 50 + row * 5 + reel;
  w[1] = middleRow;
  return w;
}

class GameLogicTest : public ::testing::Test {
 protected:
  ProfileSandbox sandbox{LUMORA_TEST_DATA_DIR};
};

TEST_F(GameLogicTest, PaysFromTheConfigurationAndReadsTheRoomJackpotState) {
  std::vector<engine::RefPtr<Line>> lines = betLines(3);
  const ReelWindow w = window({2, 12, 12, 13, 60});

  engine::RefPtr<GameLogic> logic = GameLogic::create(2);
  engine::RefPtr<GameResult> result = logic->createGameResult(lines, w);
  EXPECT_FLOAT_EQ(result->getPayout(), 10);  // "winOdds3" of 12, the jackpot symbol substituting
  EXPECT_TRUE(result->getHasJackpotTrigger());
  EXPECT_FALSE(result->getHasNoSpecialWin());
  ASSERT_EQ(result->getLineObject().size(), 1u);
  EXPECT_EQ(result->getLineObject()[0].get(), lines[0].get());  // the caller's Line, shared
  EXPECT_EQ(lines[0]->getWonPos(), (std::array<int, 5>{2, 12, 12, SymbolId::None, SymbolId::None}));
  EXPECT_EQ(logic->getGameResult().get(), result.get());

  // Once room 2 is marked as triggered, the 2 on the first reel no longer stands in for 12, so the
  // same window pays 0 instead of 10.
  UserData::getInstance()->setRoomJackpotHasTriggered(2, true);
  engine::RefPtr<GameResult> armed = GameLogic::create(2)->createGameResult(lines, w);
  EXPECT_FLOAT_EQ(armed->getPayout(), 0);
  EXPECT_FALSE(armed->hasWinningLine());
  EXPECT_TRUE(armed->getHasNoSpecialWin());
  // Another room's state is its own.
  EXPECT_TRUE(GameLogic::create(1)->createGameResult(lines, w)->getHasJackpotTrigger());
}

TEST_F(GameLogicTest, FixedJackpotStateAndPrivateConfiguration) {
  std::vector<engine::RefPtr<Line>> lines = betLines(1);
  engine::RefPtr<GameUtils::GameConfigs> configs =
      GameUtils::GameConfigs::createWithFile(std::string(LUMORA_TEST_DATA_DIR) + "/configs/default.plist");
  engine::RefPtr<GameResult> r = GameLogic::create(1, configs, true)->createGameResult(lines, window({12, 12, 12, 12, 12}));
  EXPECT_FLOAT_EQ(r->getPayout(), 200);
  EXPECT_TRUE(r->getHasFiveInRow());
  EXPECT_TRUE(lines[0]->getIsFiveInRow());
}

// Needs no sandbox, as neither object reads the profile here.
TEST(GameResultAndLine, FreshObjects) {
  engine::RefPtr<GameResult> r = GameResult::create();
  EXPECT_FALSE(r->hasWinningLine());
  EXPECT_FLOAT_EQ(r->getPayout(), 0);
  EXPECT_EQ(r->getBonusPoolSymbolId(), 0);
  for (const auto& row : r->getBonusPool())
    for (int cell : row) EXPECT_EQ(cell, SymbolId::None);
  // 0 and 31 lie just outside the valid ids on either side.
  EXPECT_EQ(Line::create(0), nullptr);
  EXPECT_EQ(Line::create(31), nullptr);
  engine::RefPtr<Line> l = Line::create(26);
  EXPECT_EQ(l->getLineItem(), (std::array<int, 5>{0, 2, 1, 0, 2}));
  EXPECT_FALSE(l->getIsJackpot() || l->getIsBonusMiniGame() || l->getIsWild() || l->getIsFourInRow() ||
               l->getIsFiveInRow());
  const int won[5] = {1, 2, 3, 4, 5};
  l->setWonPos(won);
  EXPECT_EQ(l->getWonPos(), (std::array<int, 5>{1, 2, 3, 4, 5}));
}

}  // namespace
