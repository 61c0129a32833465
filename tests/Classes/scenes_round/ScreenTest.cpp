#include "Classes/layers/HeaderFrameLayer.h"
#include "Classes/layers/RoundTheme.h"
#include "Classes/popups/JackpotStatusPopupLayer.h"
#include "Classes/popups/SharePopupLayer.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "engine/render/TextureCache.h"
#include "RoomFixture.h"

namespace {

using ScreenTest = RoomTest;

// The coin shop, asked to open on a machine without a connection (the tests' Java-less
// process), shows the no-connection popup instead.
bool shopAskedWithoutConnection() {
  auto* popup = dynamic_cast<SystemPopupLayer*>(OverlayLayer::getFrontPopup());
  return popup != nullptr && popup->getId() == SystemPopupLayer::kNoConnection;
}
void closeFrontPopup() {
  if (OverlayLayer* popup = OverlayLayer::getFrontPopup()) popup->hide(true);
}

TEST_F(ScreenTest, FirstEntranceIntoARoomPaysOnceAndShowsItsPopup) {
  user()->setIsGrantedBonusFirstEntrance(1, false);
  GameScene* room = enter();
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 12000.0f);
  EXPECT_TRUE(user()->getIsGrantedBonusFirstEntrance(1));
  EXPECT_EQ(frontEventId(), InGameEventPopupLayer::FirstEntranceBonus);
  auto* amount = dynamic_cast<engine::Label*>(frontEvent()->getChildByName("lblFirstEnterRoomBonusAmount"));
  ASSERT_TRUE(amount);
  EXPECT_EQ(amount->getString(), "+2000");  // what it paid
  EXPECT_EQ(room->getHeader()->getCoinsLabel()->getString(),
            RoundTheme::formatFloat("userCoinsLabel", "%.0f", 12000.0f));
  ASSERT_TRUE(tapPopupButton("btnSystemPopupOK"));
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  enter();
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 12000.0f);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
}

TEST_F(ScreenTest, EnteringResetsTheEntryTimeAndTheRoomsWinCounter) {
  user()->setAchievementCompleteCount("group23", 500);
  enter();
  EXPECT_EQ(user()->getAchievementCompleteCount("group23"), 0);
  EXPECT_EQ(user()->getEnterRoomTime(), 0);
  engine::Clock::advance(7200);
  ASSERT_TRUE(tap("btnSpin"));
  EXPECT_EQ(user()->getAchievementCompleteCount("group3"), 2);
}

TEST_F(ScreenTest, MiniGameResultIsPaidWhenTheRoomOpensAgain) {
  engine::ValueMap handOver;
  handOver["showMiniGameResult"] = "true";
  handOver["miniGameBonus"] = 120;
  handOver["roomBetCoins"] = 50;
  handOver["roomBetLine"] = 10;
  handOver["fdBonus"] = 10000;
  handOver["friendCount"] = 3;
  handOver["completed5Rounds"] = "true";
  GameScene* room = enter(1, handOver);
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 10000.0f + 0.5f * 120 + 3 * 100.0f);
  EXPECT_EQ(room->getBetLines(), 10);
  EXPECT_FLOAT_EQ(room->getBetCoins(), 0.5f);
  EXPECT_FALSE(room->getParameters().count("showMiniGameResult"));
  EXPECT_FALSE(room->getParameters().count("miniGameBonus"));
  EXPECT_EQ(user()->getAchievementCompleteCount("group10"), 1);
  EXPECT_EQ(user()->getAchievementCompleteCount("group12"), 120);
  EXPECT_TRUE(user()->getMiniGameFinished(1));
  EXPECT_EQ(user()->getAchievementCompleteCount("group16"), 1);
}

TEST_F(ScreenTest, HeaderJackpotButtonShowsTheTimeLeftOrExplainsThatNoneRuns) {
  user()->setRoomJackpotHasTriggered(1, true);
  user()->setRoomJackpotStartTime(1, static_cast<int>(kNow) - 3590);
  user()->setRoomJackpot(1, 8000.0f);
  GameScene* room = enter();
  HeaderFrameLayer* header = room->getHeader();
  EXPECT_TRUE(header->isJackpotShown());
  EXPECT_EQ(header->getJackpotLabel()->getString(), RoundTheme::formatFloat("lblJackpot", "%.2f", 8000.0f));
  ASSERT_TRUE(touch_.tapNode(header->getButton("btnJackpot")));
  auto* status = dynamic_cast<JackpotStatusPopupLayer*>(front());
  ASSERT_TRUE(status);
  EXPECT_EQ(status->getTimeLabel()->getString(), "0:00:10");
  advance(12.0f);
  EXPECT_EQ(status->getTimeLabel()->getString(), "0:00:00");
  ASSERT_TRUE(tapPopupButton("btnJackpotOk"));
  // Meanwhile the hour ran out: the header explains that no jackpot runs.
  EXPECT_FALSE(header->isJackpotShown());
  EXPECT_FALSE(user()->getRoomJackpotHasTriggered(1));
  ASSERT_TRUE(touch_.tapNode(header->getButton("btnNoJackpot")));
  EXPECT_TRUE(dynamic_cast<SystemPopupLayer*>(front()));
}

TEST_F(ScreenTest, SharingWhileSignedOutOffersTheSignInAndTheRoundGoesOnWhenItCloses) {
  user()->setPopupSpecialWinLastShownTime("bigWin", 0);
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnLines"));
  queueWindow(middleRun(12, 2));
  ASSERT_TRUE(tap("btnSpinAuto"));
  finishSpin();
  advanceUntil([] { return dynamic_cast<SharePopupLayer*>(front()) != nullptr; });
  auto* share = dynamic_cast<SharePopupLayer*>(front());
  ASSERT_TRUE(share->getSwitch("btnShareSwitch"));
  EXPECT_EQ(share->getSwitch("btnShareSwitch")->getSelectedIndex(), 0u);  // off until tapped
  ASSERT_TRUE(tapPopupButton("btnShareSwitch"));
  EXPECT_EQ(share->getSwitch("btnShareSwitch")->getSelectedIndex(), 1u);  // and it shows "on"
  ASSERT_TRUE(tapPopupButton("btnLevelUpCollect"));
  auto* signIn = dynamic_cast<SystemPopupLayer*>(front());
  ASSERT_TRUE(signIn);
  EXPECT_EQ(signIn->getId(), SystemPopupLayer::kFacebookConnect);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 1);  // the share popup is gone
  signIn->closeAction(nullptr);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_TRUE(room->isAutoSpinMode());
  EXPECT_NEAR(advanceUntil([room] { return room->getIsSpinning(); }), 1.0f, 0.11f);
}

TEST_F(ScreenTest, OutOfCoinsBuyNowOpensTheCoinShop) {
  user()->setTotalCoin(0.0f);
  enter();
  ASSERT_TRUE(tap("btnSpin"));
  ASSERT_EQ(frontEventId(), InGameEventPopupLayer::OutOfCoins);
  ASSERT_TRUE(tapPopupButton("btnOutOfCoinsPopupBuyNow"));
  // The shop asks for its catalogue; this machine has no connection, so it says so.
  EXPECT_TRUE(shopAskedWithoutConnection());
  EXPECT_EQ(OverlayLayer::getPopupCount(), 1);
}

// With at least the smallest step the popup is due only once per interval: when it is, the
// press shows it and lowers the bet; the next press spins the lowered bet.
TEST_F(ScreenTest, OutOfCoinsPopupComesOncePerIntervalAndTheLoweredBetSpinsNext) {
  user()->setTotalCoin(5.0f);
  user()->setOutOfCoinLastShownTime(static_cast<int>(kNow) - 601);
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnSpin"));
  EXPECT_EQ(frontEventId(), InGameEventPopupLayer::OutOfCoins);
  EXPECT_FALSE(room->getIsSpinning());
  EXPECT_EQ(room->getBetLines(), 5);
  EXPECT_FALSE(room->isAutoSpinMode());
  ASSERT_TRUE(tapPopupButton("btnOutOfCoinsPopupClose"));
  ASSERT_TRUE(tap("btnSpin"));
  EXPECT_TRUE(room->getIsSpinning());
  EXPECT_FLOAT_EQ(user()->getTotalCoin(), 0.0f);
}

TEST_F(ScreenTest, HeaderCoinOpensTheShopExceptDuringASpin) {
  GameScene* room = enter();
  engine::Node* coin = room->getHeader()->getCoinsMenu()->getChildByName("userCoins");
  ASSERT_TRUE(touch_.tapNode(coin));
  EXPECT_TRUE(shopAskedWithoutConnection());
  closeFrontPopup();
  ASSERT_TRUE(tap("btnSpin"));
  EXPECT_FALSE(room->getHeader()->getButton("btnCashOut")->isEnabled());
  touch_.tapNode(coin);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  finishSpin();
  EXPECT_TRUE(room->getHeader()->getButton("btnCashOut")->isEnabled());
}

// An animation sprite at rest (before and between its rounds) shows the animation's first
// frame: the first frame file, or the first cell of a sprite sheet.
TEST_F(ScreenTest, AnimatedSpritesRestOnTheirFirstFrame) {
  GameScene* room = enter();
  // The automatic-spin hint plays its six frames (0.6 s), then waits 3 s on its first one.
  auto* hint = dynamic_cast<engine::Sprite*>(room->getFooter()->getChildByName("imgSpinAutoAnimation"));
  ASSERT_TRUE(hint);
  advance(1.5f);
  const std::string firstFile =
      GameUtils::GameResources::getInstance(true)->getAnimateImageResource("imgSpinAutoAnimation")->getFrameImg(0);
  EXPECT_EQ(firstFile, "images/footer/spinAuto1.png");
  ASSERT_TRUE(hint->getTexture());
  EXPECT_EQ(hint->getTexture(), engine::TextureCache::getInstance()->addImage(firstFile).get());

  for (const char* sheet : {"imgJackpotAnimation", "imgTreasureChestAnimation", "imgBigWinLayer3CoinsAnimation"}) {
    SCOPED_TRACE(sheet);
    // The room's theme holds the room's effects, the layout the header's.
    engine::RefPtr<GameUtils::GameResources> theme = GameUtils::GameResources::getInstance(1);
    const engine::Value* own = theme->getResourceReader().getObject(sheet);
    auto spec = (own ? theme : GameUtils::GameResources::getInstance(true))->getAnimateImageResource(sheet);
    ASSERT_GT(spec->getNumberOfAnimation(), 1);
    ASSERT_FALSE(spec->getIsMultiFile());
    engine::RefPtr<engine::Sprite> still = RoundTheme::animatedSprite(sheet, {0, 0});
    ASSERT_TRUE(still->getTexture());
    ASSERT_GT(still->getTexture()->getPixelsWide(), static_cast<int>(spec->getFrameWidth()));
    EXPECT_EQ(still->getTextureRect(), engine::Rect(0, 0, spec->getFrameWidth(), spec->getFrameHeight()));
  }
}

TEST_F(ScreenTest, CashOutReturnsToTheLobby) {
  engine::RefPtr<engine::Scene> lobby;
  KVScene::setLobbyFactory([&lobby](const engine::ValueMap&) {
    lobby = engine::Scene::create();
    return lobby;
  });
  GameScene* room = enter();
  ASSERT_TRUE(touch_.tapNode(room->getHeader()->getButton("btnCashOut")));
  tick();
  EXPECT_EQ(engine::Director::getInstance().getRunningScene(), lobby.get());
  EXPECT_EQ(user()->getExitRoomPopup(), 1);
}

// A room replaced while its popups are open goes away whole: the popups' continuations do
// not keep it alive.
TEST_F(ScreenTest, RoomLeftWithPopupsOpenIsReleased) {
  KVScene::setLobbyFactory([](const engine::ValueMap&) { return engine::Scene::create(); });
  user()->setPopupSpecialWinLastShownTime("bigWin", 0);
  GameScene* room = enter();
  ASSERT_TRUE(tap("btnLines"));
  queueWindow(with(middleRun(12, 2), 0, 2, SymbolId::TreasureChest));
  ASSERT_TRUE(tap("btnSpin"));
  finishSpin();
  ASSERT_EQ(OverlayLayer::getPopupCount(), 2);  // chest, then big win
  room->cashOut();
  engine::RefPtr<GameScene> kept = std::move(scene_);
  tick();
  EXPECT_EQ(kept->referenceCount(), 1u);  // only this test holds it now
  kept = nullptr;
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
}

}  // namespace
