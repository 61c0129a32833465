#include <cstdio>
#include <string>
#include <vector>

#include "Classes/game/GameFrameLayer.h"
#include "Classes/game/Symbol.h"
#include "Classes/layers/GameBonusLayer.h"
#include "Classes/layers/HeaderFrameLayer.h"
#include "Classes/layers/RoundTheme.h"
#include "Classes/popups/JackpotActivatePopupLayer.h"
#include "Classes/popups/JackpotWinPopupLayer.h"
#include "Classes/popups/SharePopupLayer.h"
#include "Classes/popups/LevelUpPopupLayer.h"
#include "RoomFixture.h"
#include "engine/render/TextureCache.h"

namespace {

using BonusTest = RoomTest;

// A pool symbol shown at rest: one cell of the room's sprite sheet for it, not the sheet.
void expectSymbolAtRest(const engine::Node* node, int id) {
  SCOPED_TRACE("symbol " + std::to_string(id));
  const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  ASSERT_TRUE(sprite);
  const engine::ValueMap* entry = GameUtils::GameResources::getInstance(1)->getSymbol(id);
  ASSERT_TRUE(entry);
  const float w = entry->at("imgWidth").asFloat();
  const float h = entry->at("imgHeight").asFloat();
  ASSERT_TRUE(sprite->getTexture());
  // The shipped picture is a sheet of several cells, so the whole of it would be wrong.
  ASSERT_GT(sprite->getTexture()->getPixelsWide(), static_cast<int>(w));
  const engine::Rect rect = sprite->getTextureRect();
  EXPECT_FLOAT_EQ(rect.origin.x, 0.0f);
  EXPECT_FLOAT_EQ(rect.origin.y, 0.0f);
  EXPECT_FLOAT_EQ(rect.size.width, w);
  EXPECT_FLOAT_EQ(rect.size.height, h);
}

// Children of `parent` named `name`, in the order they were added.
std::vector<engine::Node*> childrenNamed(const engine::Node* parent, const std::string& name) {
  std::vector<engine::Node*> found;
  for (const auto& child : parent->getChildren())
    if (child->getName() == name) found.push_back(child.get());
  return found;
}

// The shared layout ships a descriptor (with a position of its own) for `key`.
bool layoutHas(const char* key) {
  const engine::Value* v = GameUtils::GameResources::getInstance(true)->getResourceReader().getObject(key);
  return v && v->isDictionary();
}

// ---- treasure chest ---------------------------------------------------------------------

class ChestTest : public RoomTest, public ::testing::WithParamInterface<std::uint32_t> {};

// A total bet of 50 (25 lines of 2); the chest's draw picks 2 to 5 times it.
TEST_P(ChestTest, ChestPaysTwoToFiveTimesTheTotalBetAtOnceAndTheRoundGoesOnWhenItCloses) {
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnLines"));
  for (int i = 0; i < 24; ++i) ASSERT_TRUE(tap("btnLines"));
  ASSERT_TRUE(tap("btnCoins"));
  ASSERT_FLOAT_EQ(room->getBetCoinTotal(), 50.0f);
  engine::Random::setUniformSource(
      std::make_shared<engine::ScriptedRandomSource>(std::vector<std::uint32_t>{GetParam()}));
  queueWindow(with(losing(), 0, 2, SymbolId::TreasureChest));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  const float prize = 50.0f * static_cast<float>((GetParam() & 3u) + 2u);
  ASSERT_EQ(frontEventId(), InGameEventPopupLayer::TreasureChest);
  EXPECT_FLOAT_EQ(frontEvent()->getTreasureChestPrize(), prize);
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f - 50.0f + prize);
  EXPECT_FALSE(spinButtonEnabled());
  const float shown = advanceUntil([] { return OverlayLayer::getPopupCount() == 0; });
  EXPECT_NEAR(shown, 3.5f, 0.11f);
  EXPECT_TRUE(spinButtonEnabled());
  EXPECT_EQ(user()->getAchievementCompleteCount("group17"), 1);
  EXPECT_EQ(user()->getAchievementCompleteCount("group19"), 1);
  EXPECT_TRUE(room->getIsWon());
}

INSTANTIATE_TEST_SUITE_P(Draws, ChestTest, ::testing::Values(0u, 1u, 2u, 7u));

// A chest on the spin that also levels up waits behind the level-up popup, unbuilt, however
// long the player takes; its 3.5 s start when it is seen.
TEST_F(BonusTest, ChestBehindALevelUpStartsItsTimeWhenItIsSeen) {
  user()->setExp(4040.0f);  // level 2 starts at 4050: this 30-coin spin crosses it
  enter();
  queueWindow(with(losing(), 0, 2, SymbolId::TreasureChest));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  ASSERT_TRUE(dynamic_cast<LevelUpPopupLayer*>(front()));
  ASSERT_EQ(OverlayLayer::getPopupCount(), 2);
  advance(6.0f);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 2);  // the chest has not closed itself unseen
  ASSERT_TRUE(tapPopupButton("btnLevelUpCollect"));
  tick();
  ASSERT_EQ(frontEventId(), InGameEventPopupLayer::TreasureChest);
  EXPECT_TRUE(frontEvent()->isBuilt());
  EXPECT_NEAR(advanceUntil([] { return OverlayLayer::getPopupCount() == 0; }), 3.5f, 0.11f);
  EXPECT_TRUE(spinButtonEnabled());
}

// ---- bonus pool --------------------------------------------------------------------------

TEST_F(BonusTest, FivePoolSymbolsOverFiveSpinsPayTheBoxAndClearThePool) {
  user()->setRoomLevel(1, 2);  // "defaultUpgradeExtraBonusBonusPoolPercentage" 0.1: 1.2 times the box
  engine::Random::setRand48Source(std::make_shared<FixedRand48>(5));  // (5 % 4) + 3 = 4
  GameScene* room = enter();
  GameBonusLayer* pool = room->getBonusLayer();
  EXPECT_FALSE(pool->isVisible());

  // First symbol: popup 3 until its start button, then the layer slides in and the symbol
  // flies into slot 1.
  queueWindow(with(losing(), 2, 1, 3));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  ASSERT_EQ(frontEventId(), InGameEventPopupLayer::BonusPoolStart);
  EXPECT_TRUE(user()->getRoomBonusPoolHasCollected(1, 3));
  EXPECT_EQ(user()->getRoomBonusPoolStartTime(1), static_cast<int>(engine::Clock::now()));
  advance(2.0f);
  ASSERT_EQ(frontEventId(), InGameEventPopupLayer::BonusPoolStart);  // it waits for the button
  ASSERT_TRUE(tapPopupButton("btnBonusPoolpopupStart"));
  EXPECT_TRUE(pool->isVisible());
  EXPECT_TRUE(spinButtonEnabled());
  advance(2.5f);
  EXPECT_TRUE(pool->isSlotLit(1));
  EXPECT_EQ(pool->getBonusCount(), 1);
  EXPECT_FLOAT_EQ(pool->getPositionX(), 0.0f);

  // Symbols two to four: each flight ends the round.
  for (int id = 4; id <= 6; ++id) {
    queueWindow(with(losing(), 0, 4, id));
    ASSERT_TRUE(tap("btnSpin"));
    finishSpin();
    EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
    EXPECT_FALSE(spinButtonEnabled());  // until the symbol has landed
    advanceUntil([this] { return spinButtonEnabled(); }, 5.0f);
    EXPECT_TRUE(pool->isSlotLit(id - 2));
    EXPECT_EQ(user()->getRoomBonusPoolCount(1), id - 2);
  }

  // The fifth lights the last slot and opens the box pick.
  const float coinsBefore = user()->getTotalCoin() - 30.0f;
  queueWindow(with(losing(), 1, 0, 7));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  EXPECT_FALSE(spinButtonEnabled());  // the flight into the last slot opens the pick
  advanceUntil([] { return frontEventId() == InGameEventPopupLayer::BonusPoolCompleted; }, 5.0f);
  ASSERT_EQ(frontEventId(), InGameEventPopupLayer::BonusPoolCompleted);
  InGameEventPopupLayer* boxes = frontEvent();
  ASSERT_TRUE(tapPopupButton("box3"));
  const float prize = 15.0f * 30.0f * 4.0f * 1.2f;  // largest step of level 1 is 15
  EXPECT_FLOAT_EQ(boxes->getBoxPrize(), prize);
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), coinsBefore + prize);
  EXPECT_EQ(user()->getRoomBonusPoolCount(1), 0);
  boxes->collectBox(1);  // a second pick pays nothing
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), coinsBefore + prize);

  // 1.5 s later the share popup of the pool prize, whose collect clears and resumes.
  advanceUntil([] { return dynamic_cast<SharePopupLayer*>(front()) != nullptr; }, 3.0f);
  auto* share = dynamic_cast<SharePopupLayer*>(front());
  ASSERT_TRUE(share);
  EXPECT_EQ(share->getPopupId(), SharePopupLayer::BonusPool);
  ASSERT_TRUE(tapPopupButton("btnLevelUpCollect"));
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_TRUE(spinButtonEnabled());
  EXPECT_EQ(user()->getAchievementCompleteCount("group18"), 1);
  advance(1.5f);
  EXPECT_FALSE(pool->isVisible());
  EXPECT_EQ(pool->getBonusCount(), 0);
  EXPECT_FALSE(pool->isSlotLit(5));
  EXPECT_EQ(user()->getRoomBonusPoolStartTime(1), 0);
}

// The symbol standing in window cell (reel, row) of the stopped reels, in world space.
engine::Vec2 cellOnScreen(GameFrameLayer* frame, int reel, int row) {
  for (int half = 0; half < 2; ++half) {
    engine::Node* sub = frame->getSubLayer(reel, half);
    for (const auto& child : sub->getChildren())
      if (auto* symbol = dynamic_cast<Symbol*>(child.get()); symbol && symbol->getStripIndex() == row)
        return sub->convertToWorldSpace(symbol->getPosition());
  }
  ADD_FAILURE() << "no symbol in cell " << reel << "," << row;
  return {};
}

// The collected symbol leaves from the very cell it stood in; when the pool's time runs
// out during its flight the symbol goes with the pool and the round still comes back.
TEST_F(BonusTest, PoolExpiringWhileASymbolFliesTakesItAwayAndGivesTheButtonsBack) {
  user()->setRoomBonusPoolHasCollected(1, 3, true);
  user()->setRoomBonusPoolStartTime(1, static_cast<int>(kNow));
  GameScene* room = enter();
  GameBonusLayer* pool = room->getBonusLayer();
  engine::Texture2D* empty = engine::TextureCache::getInstance()->addImage(RoundTheme::images("imgBonusBg")[2]).get();
  ASSERT_TRUE(empty);
  auto* slot2 = dynamic_cast<engine::Sprite*>(pool->getChildByName("imgBonusPanel")->getChildByTag(2));
  ASSERT_TRUE(slot2);
  EXPECT_EQ(slot2->getTexture(), empty);
  EXPECT_EQ(slot2->getOpacity(), 255);

  queueWindow(with(losing(), 0, 4, 4));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  engine::Node* flying = room->getFrame()->getChildByName(GameBonusLayer::kFlyingName);
  ASSERT_TRUE(flying);
  const engine::Vec2 cell = cellOnScreen(room->getFrame(), 4, 0);
  const engine::Vec2 start = flying->getParent()->convertToWorldSpace(flying->getPosition());
  EXPECT_NEAR(start.x, cell.x, 0.5f);
  EXPECT_NEAR(start.y, cell.y, 0.5f);
  EXPECT_FALSE(spinButtonEnabled());

  engine::Clock::advance(configs()->getInt("bonusTime"));
  advance(1.1f);
  EXPECT_FALSE(room->getFrame()->getChildByName(GameBonusLayer::kFlyingName));
  EXPECT_EQ(user()->getRoomBonusPoolCount(1), 0);
  EXPECT_TRUE(spinButtonEnabled());
  advance(3.0f);
  EXPECT_FALSE(pool->isSlotLit(2));
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_TRUE(spinButtonEnabled());
}

// The pool's countdown as the layer shows it (hours, minutes, seconds).
std::string countdown(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

TEST_F(BonusTest, PoolInterruptedAtFourSymbolsIsShownAgainOnReEntryWithItsTimeLeft) {
  const int limit = configs()->getInt("bonusTime");  // the shipped time limit
  ASSERT_GT(limit, 101);
  for (int id = 3; id <= 6; ++id) user()->setRoomBonusPoolHasCollected(1, id, true);
  user()->setRoomBonusPoolStartTime(1, static_cast<int>(kNow) - 100);
  GameScene* room = enter();
  GameBonusLayer* pool = room->getBonusLayer();
  EXPECT_TRUE(pool->isVisible());
  EXPECT_EQ(pool->getBonusCount(), 4);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_TRUE(pool->isSlotLit(slot)) << slot;
  EXPECT_FALSE(pool->isSlotLit(5));
  // Lit slots show the slot's picture, the empty one the slot's disabled picture.
  engine::Node* panel = pool->getChildByName("imgBonusPanel");
  ASSERT_TRUE(panel);
  auto picture = [panel](int slot) {
    auto* bg = dynamic_cast<engine::Sprite*>(panel->getChildByTag(slot));
    return bg && bg->getTexture() ? bg->getTexture()->getKey() : std::string();
  };
  EXPECT_NE(picture(5).find("bonusPool/slot_disabled.png"), std::string::npos) << picture(5);
  EXPECT_NE(picture(1).find("bonusPool/slot.png"), std::string::npos) << picture(1);
  EXPECT_EQ(pool->getCountDownLabel()->getString(), countdown(limit - 100));
  advance(1.0f);
  EXPECT_EQ(pool->getCountDownLabel()->getString(), countdown(limit - 101));
  EXPECT_EQ(user()->getRoomBonusPoolCount(1), 4);
  // Each collected symbol sits in its slot at rest.
  for (int slot = 1; slot <= 4; ++slot) expectSymbolAtRest(pool->getChildByTag(slot), slot + 2);
}

TEST_F(BonusTest, PoolWhoseTimeRanOutIsClearedAtOnceWithoutAPrize) {
  for (int id = 3; id <= 6; ++id) user()->setRoomBonusPoolHasCollected(1, id, true);
  user()->setRoomBonusPoolStartTime(1, static_cast<int>(kNow) - configs()->getInt("bonusTime") - 1);
  GameScene* room = enter();
  advance(0.1f);
  EXPECT_EQ(user()->getRoomBonusPoolCount(1), 0);
  EXPECT_EQ(user()->getRoomBonusPoolStartTime(1), 0);
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f);
  advance(1.5f);
  EXPECT_FALSE(room->getBonusLayer()->isVisible());
}

// A completed pool is the player's: its time running out, before the return (seconds since
// its start past the limit) or under the box pick, neither clears it nor shows "Pool Party"
// ahead of the prize; the pool is cleared once, as the share popup of the prize closes.
class CompletedPoolTest : public RoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(CompletedPoolTest, CompletedPoolInterruptedBeforeThePickIsPaidOnReturn) {
  const int limit = configs()->getInt("bonusTime");
  const int age = GetParam() < 0 ? limit - GetParam() : GetParam();
  for (int id = 3; id <= 7; ++id) user()->setRoomBonusPoolHasCollected(1, id, true);
  user()->setRoomBonusPoolStartTime(1, static_cast<int>(kNow) - age);
  user()->setIsAchievementComplete("1033", false);  // "Pool Party"
  engine::Random::setRand48Source(std::make_shared<FixedRand48>(0));  // (0 % 4) + 3 = 3
  GameScene* room = enter();
  ASSERT_EQ(frontEventId(), InGameEventPopupLayer::BonusPoolCompleted);
  // The player looks at the boxes while the limit passes.
  engine::Clock::advance(limit);
  advance(2.0f);
  ASSERT_EQ(frontEventId(), InGameEventPopupLayer::BonusPoolCompleted);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 1);
  EXPECT_EQ(user()->getRoomBonusPoolCount(1), 5);
  EXPECT_EQ(user()->getAchievementCompleteCount("group18"), 0);
  EXPECT_TRUE(room->getBonusLayer()->isVisible());

  ASSERT_TRUE(tapPopupButton("box2"));
  const float prize = 15.0f * 30.0f * 3.0f;  // largest step of level 1 is 15
  EXPECT_FLOAT_EQ(frontEvent()->getBoxPrize(), prize);
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f + prize);
  EXPECT_EQ(user()->getRoomBonusPoolCount(1), 0);
  advanceUntil([] { return dynamic_cast<SharePopupLayer*>(front()) != nullptr; }, 3.0f);
  ASSERT_TRUE(dynamic_cast<SharePopupLayer*>(front()));
  EXPECT_EQ(OverlayLayer::getPopupCount(), 1);
  ASSERT_TRUE(tapPopupButton("btnLevelUpCollect"));
  EXPECT_EQ(user()->getAchievementCompleteCount("group18"), 1);
  auto* party = dynamic_cast<SystemPopupLayer*>(front());
  ASSERT_TRUE(party);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 1);
  ASSERT_TRUE(touch_.tapNode(party->getActionButton()));
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_TRUE(spinButtonEnabled());
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f + prize + 1000.0f);  // and the achievement's reward
}

// 100 s into its time; one second past the limit (a negative age: the limit plus one).
INSTANTIATE_TEST_SUITE_P(Ages, CompletedPoolTest, ::testing::Values(100, -1));

// The start popup lays out one frame descriptor five times, each with its pool symbol at
// rest; the symbol then flies to the panel still showing one cell.
TEST_F(BonusTest, StartPopupShowsEachPoolSymbolAtRestInItsOwnFrame) {
  ASSERT_TRUE(layoutHas("imgBonusPoolpopupItemFrame"));
  GameScene* room = enter();
  queueWindow(with(losing(), 2, 1, 3));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  ASSERT_EQ(frontEventId(), InGameEventPopupLayer::BonusPoolStart);
  InGameEventPopupLayer* popup = frontEvent();
  const std::vector<engine::Node*> frames = childrenNamed(popup, "imgBonusPoolpopupItemFrame");
  ASSERT_EQ(frames.size(), 5u);
  const float xs[5] = {100, 170, 240, 310, 380};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(frames[i]->getPositionX(), xs[i]) << i;
    EXPECT_FLOAT_EQ(frames[i]->getPositionY(), 190.0f) << i;
    engine::Node* symbol = popup->getChildByName("bonusPoolSymbol" + std::to_string(i + 3));
    ASSERT_TRUE(symbol) << i;
    EXPECT_FLOAT_EQ(symbol->getPositionX(), xs[i]) << i;
    expectSymbolAtRest(symbol, i + 3);
  }
  ASSERT_TRUE(tapPopupButton("btnBonusPoolpopupStart"));
  tick();
  expectSymbolAtRest(room->getFrame()->getChildByName(GameBonusLayer::kFlyingName), 3);
}

// The completed pool lays out one frame button and one box picture five times in two rows;
// the prize label starts 20 above the tapped box and rises 20.
TEST_F(BonusTest, CompletedPoolBoxesStandInTwoRowsAndThePrizeRisesFromTheTappedOne) {
  for (const char* key : {"btnBonusPoolpopupTreasureFrame", "imgBonusPoolpopupTreasureBox", "textBonusChestResult"})
    ASSERT_TRUE(layoutHas(key)) << key;
  for (int id = 3; id <= 7; ++id) user()->setRoomBonusPoolHasCollected(1, id, true);
  user()->setRoomBonusPoolStartTime(1, static_cast<int>(kNow) - 100);
  enter();
  ASSERT_EQ(frontEventId(), InGameEventPopupLayer::BonusPoolCompleted);
  InGameEventPopupLayer* popup = frontEvent();
  // It says what it is and what to do.
  for (const char* key : {"textBonusPoolCompletedTitle", "textBonusPoolCompletedInstruction"}) {
    auto* label = dynamic_cast<engine::Label*>(popup->getChildByName(key));
    ASSERT_TRUE(label) << key;
    EXPECT_FALSE(label->getString().empty()) << key;
  }
  const engine::Vec2 expected[5] = {{130, 175}, {185, 85}, {240, 175}, {295, 85}, {350, 175}};
  for (int box = 1; box <= 5; ++box) {
    SCOPED_TRACE("box " + std::to_string(box));
    engine::MenuItemImage* button = popup->getButton("box" + std::to_string(box));
    ASSERT_TRUE(button);
    EXPECT_FLOAT_EQ(button->getPositionX(), expected[box - 1].x);
    EXPECT_FLOAT_EQ(button->getPositionY(), expected[box - 1].y);
    engine::Node* picture = popup->getChildByName("boxPicture" + std::to_string(box));
    ASSERT_TRUE(picture);
    EXPECT_FLOAT_EQ(picture->getPositionX(), expected[box - 1].x);
    EXPECT_FLOAT_EQ(picture->getPositionY(), expected[box - 1].y);
  }
  ASSERT_TRUE(tapPopupButton("box4"));
  auto* prize = dynamic_cast<engine::Label*>(popup->getChildByName("textBonusChestResult"));
  ASSERT_TRUE(prize);
  EXPECT_FLOAT_EQ(prize->getPositionX(), 295.0f);
  EXPECT_FLOAT_EQ(prize->getPositionY(), 105.0f);
  EXPECT_EQ(prize->getString(), RoundTheme::formatFloat("textBonusChestResult", "%.2f", popup->getBoxPrize()));
  advance(1.0f);
  EXPECT_NEAR(prize->getPositionY(), 125.0f, 0.01f);
}

// ---- jackpot -----------------------------------------------------------------------------

TEST_F(BonusTest, PoolSymbolOnTheSpinThatStartsTheJackpotCountsForItsAchievement) {
  enter();
  ASSERT_TRUE(tap("btnLines"));
  queueWindow(with(with(middleRun(12, 2), 1, 0, SymbolId::Jackpot), 0, 4, SymbolId::BonusPoolFirst));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  EXPECT_TRUE(user()->getRoomJackpotHasTriggered(1));
  EXPECT_EQ(user()->getAchievementCompleteCount("group24"), 1);
}

TEST_F(BonusTest, JackpotSymbolInAWinningRunTriggersTheJackpotWithTheSeed) {
  GameScene* room = enter();
  const float seed = room->getJackpotSeed();
  EXPECT_GE(seed, 5000.0f);
  ASSERT_TRUE(tap("btnLines"));
  queueWindow(with(middleRun(12, 2), 1, 0, SymbolId::Jackpot));  // substitute + diamond: a paying pair
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  EXPECT_TRUE(user()->getRoomJackpotHasTriggered(1));
  EXPECT_EQ(user()->getRoomJackpotStartTime(1), static_cast<int>(engine::Clock::now()));
  EXPECT_FLOAT_EQ(user()->getRoomJackpot(1), seed);
  EXPECT_EQ(user()->getAchievementCompleteCount("group24"), 0);  // no pool symbol came with it
  ASSERT_EQ(frontEventId(), InGameEventPopupLayer::JackpotTriggered);
  advanceUntil([] { return dynamic_cast<JackpotActivatePopupLayer*>(front()) != nullptr; }, 5.0f);
  ASSERT_TRUE(dynamic_cast<JackpotActivatePopupLayer*>(front()));
  EXPECT_FALSE(room->getHeader()->isJackpotShown());
  ASSERT_TRUE(tapPopupButton("btnJackpotStart"));
  EXPECT_TRUE(room->getHeader()->isJackpotShown());
  EXPECT_TRUE(spinButtonEnabled());

  // Every later spin adds 0.4 to 0.7 times the bet: draw 9 gives 0.7.
  engine::Random::setUniformSource(std::make_shared<engine::ScriptedRandomSource>(std::vector<std::uint32_t>{9}));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  EXPECT_FLOAT_EQ(user()->getRoomJackpot(1), seed + 0.7f);
}

TEST_F(BonusTest, SeedIsCoinsTimesThreeToEightAndAtLeastFiveThousand) {
  struct Case {
    float coins;
    std::uint32_t draw;
    float seed;
  };
  for (const Case& c : {Case{1000, 0, 5000}, Case{1000, 5, 8000}, Case{2000, 0, 6000}, Case{2000, 11, 16000}}) {
    resetProcessState();
    user()->setTotalCoin(c.coins);
    engine::Random::setUniformSource(
        std::make_shared<engine::ScriptedRandomSource>(std::vector<std::uint32_t>{c.draw}));
    // The room's entry draws its reels first: a fresh source per count of draws is not
    // needed, every draw answers the same number.
    GameScene* room = enter();
    EXPECT_FLOAT_EQ(room->getJackpotSeed(), c.seed) << c.coins << " coins, draw " << c.draw;
  }
}

class JackpotAgeTest : public RoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(JackpotAgeTest, JackpotRunsForAnHour) {
  const int age = GetParam();
  clockFollows_ = false;  // the clock stands still while the reels turn
  user()->setRoomJackpotHasTriggered(1, true);
  user()->setRoomJackpotStartTime(1, static_cast<int>(kNow) - age);
  user()->setRoomJackpot(1, 7000.0f);
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnLines"));
  queueWindow(middleRun(SymbolId::Jackpot, 5));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  if (age < 3600) {
    // Won: 7000 plus this spin's add-up, paid at once; the header hides the jackpot.
    const float amount = frontEvent() ? frontEvent()->getJackpotAmount() : 0.0f;
    EXPECT_GE(amount, 7000.4f);
    EXPECT_LE(amount, 7000.7f);
    EXPECT_EQ(frontEventId(), InGameEventPopupLayer::JackpotWon);
    EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f - 1.0f + amount);
    EXPECT_FALSE(user()->getRoomJackpotHasTriggered(1));
    EXPECT_FLOAT_EQ(user()->getRoomJackpot(1), 0.0f);
    EXPECT_FALSE(room->getHeader()->isJackpotShown());
    advanceUntil([] { return dynamic_cast<JackpotWinPopupLayer*>(front()) != nullptr; }, 5.0f);
    ASSERT_TRUE(tapPopupButton("btnJackpotCollect"));
    EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
    EXPECT_TRUE(spinButtonEnabled());
  } else {
    // Gone at the first check, unpaid: the five jackpot symbols then start a new jackpot
    // from this visit's seed.
    EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f - 1.0f);
    EXPECT_EQ(frontEventId(), InGameEventPopupLayer::JackpotTriggered);
    EXPECT_TRUE(user()->getRoomJackpotHasTriggered(1));
    EXPECT_FLOAT_EQ(user()->getRoomJackpot(1), room->getJackpotSeed());
    EXPECT_EQ(user()->getRoomJackpotStartTime(1), static_cast<int>(kNow));
  }
}

INSTANTIATE_TEST_SUITE_P(Ages, JackpotAgeTest, ::testing::Values(3599, 3600));

TEST_F(BonusTest, RoomUpgradeWhileTheJackpotRunsAddsTheLevelsBonus) {
  user()->setRoomJackpotHasTriggered(1, true);
  user()->setRoomJackpotStartTime(1, static_cast<int>(kNow));
  user()->setRoomJackpot(1, 7000.0f);
  user()->setRoomLevel(1, 1);
  user()->setRoomStatus(1, UserData::kRoomUpgradeable);
  GameScene* room = enter();
  EXPECT_TRUE(room->getHeader()->isJackpotShown());
  room->upgradeRoom();
  EXPECT_EQ(user()->getRoomLevel(1), 2);
  EXPECT_EQ(user()->getRoomStatus(1), UserData::kRoomActive);
  EXPECT_FLOAT_EQ(user()->getRoomJackpot(1), 7000.0f + 2 * 2000.0f);
  EXPECT_EQ(user()->getAchievementCompleteCount("group25"), 1);
}

}  // namespace
