// With LUMORA_SCREENSHOT_DIR set, pictures of the mini-games of the three types, the
// mini-game result, the bonus wheel, the achievement list, the settings popup (signed out
// and in), the twelve in-game event popups, the level-up popup and the share popups (docs/screenshots/ is made so:
// LUMORA_SCREENSHOT_DIR=docs/screenshots build/tests/Classes/minigame/Classes_minigame_tests
// --gtest_filter='Screenshots*').
#include <cstdlib>

#include "Classes/achievement/AchievementListPopupLayer.h"
#include "Classes/layers/HeaderFrameLayer.h"
#include "Classes/lobby/LobbyFooterLayer.h"
#include "Classes/popups/InGameEventPopupLayer.h"
#include "Classes/popups/LevelUpPopupLayer.h"
#include "Classes/popups/SettingsPopupLayer.h"
#include "Classes/popups/SharePopupLayer.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/scenes/LobbyScene.h"
#include "Classes/minigame/MiniGame1Scene.h"
#include "Classes/minigame/MiniGame2Scene.h"
#include "Classes/minigame/MiniGame3Scene.h"
#include "Classes/wheel/SpecialBonusWheel.h"
#include "Classes/wheel/SpecialBonusWheelPopupLayer.h"
#include "MiniGameFixture.h"
#include "engine/platform/ProductSettings.h"
#include "host/services/ScreenshotCamera.h"

namespace {

class Screenshots : public MiniGameTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("LUMORA_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "LUMORA_SCREENSHOT_DIR not set";
    dir_ = dir;
    // The version the desktop's Java half reports when nothing else says one.
    engine::ProductSettings::getInstance()->registerDefault("appVersion", engine::Value("1.0"));
  }
  void shoot(const std::string& name) {
    std::string error;
    EXPECT_TRUE(camera_.shoot(dir_ + "/" + name, &error)) << error;
  }
  std::string dir_;
  ScreenshotCamera camera_;
};

TEST_F(Screenshots, MiniGameTypeOne) {
  // Round 2 of the shipped game: the pick revealed, the other chests a moment later.
  script({0, 0, 1, 2, 3, 20, 0, 1, 3, 4});
  ASSERT_TRUE(openDirect<MiniGame1Scene>(1));
  ASSERT_TRUE(waitForPicks());
  ASSERT_TRUE(pick(1));
  advanceUntil([] { return miniGame()->isAcceptingPicks(); }, 15.0f);
  advance(0.3f);
  shoot("minigame-type1-pick.png");
  ASSERT_TRUE(pick(3));
  advance(1.3f);
  shoot("minigame-type1-reveal.png");
}

TEST_F(Screenshots, MiniGameTypeTwo) {
  engine::ValueMap g = game(2);
  g["numberOfItems"] = 8;
  useMiniGame(g);
  script({3, 0, 6, 1, 4, 7, 2, 5, 0, 40, 95});
  ASSERT_TRUE(openDirect<MiniGame2Scene>(1));
  ASSERT_TRUE(waitForPicks());
  ASSERT_TRUE(pick(2));
  ASSERT_TRUE(waitForPicks());
  ASSERT_TRUE(pick(5));
  ASSERT_TRUE(waitForPicks());
  ASSERT_TRUE(pick(6));
  advance(0.4f);
  shoot("minigame-type2.png");
}

TEST_F(Screenshots, MiniGameTypeThree) {
  engine::ValueMap g = game(3);
  g["maxRound"] = 3;
  g["additionImageCount"] = 2;
  useMiniGame(g);
  script({0, 40, 10});
  ASSERT_TRUE(openDirect<MiniGame3Scene>(1));
  ASSERT_TRUE(waitForPicks());
  ASSERT_TRUE(pick(2));
  advance(0.5f);
  shoot("minigame-type3.png");
}

TEST_F(Screenshots, MiniGameResult) {
  engine::ValueMap handOver;
  handOver["showMiniGameResult"] = "true";
  handOver["miniGameBonus"] = 150;
  handOver["roomBetCoins"] = 200;
  handOver["roomBetLine"] = 30;
  handOver["fdBonus"] = 10000;
  handOver["friendCount"] = 2;
  enter(1, handOver);
  advance(0.5f);
  shoot("minigame-result.png");
}

TEST_F(Screenshots, BonusWheel) {
  // The lobby with its timed bonus due, then the wheel its footer opens.
  user()->setLastSpecialBonusTime(0);
  user()->setFacebookConnectPopupShow(true);  // the connect offer is not this picture's subject
  engine::Director::getInstance().setDesignSize(engine::Size(480.0f, 320.0f));
  engine::RefPtr<LobbyScene> lobby = LobbyScene::create({});
  ASSERT_TRUE(lobby);
  engine::Director::getInstance().runWithScene(lobby);
  engine::Director::getInstance().tick(0.0f);
  advance(0.5f);
  shoot("lobby-bonus-due.png");
  ASSERT_TRUE(touch_.tapNode(lobby->getFooter()->getSpecialBonus()->getCollectButton()));
  auto* popup = dynamic_cast<SpecialBonusWheelPopupLayer*>(front());
  ASSERT_TRUE(popup);
  advance(0.8f);
  shoot("bonus-wheel.png");
  engine::Random::setUniformSource(std::make_shared<engine::ScriptedRandomSource>(std::vector<std::uint32_t>{995, 0}));
  popup->getWheel()->startGame();
  advance(7.2f);
  shoot("bonus-wheel-stopped.png");
}

TEST_F(Screenshots, AchievementList) {
  setAllAchievementsComplete(false);
  user()->setAchievementCompleteCount("group4", 42);
  user()->setAchievementCompleteCount("group3", 1);
  user()->setIsAchievementComplete("1003", true);
  user()->setIsAchievementComplete("1005", true);
  GameScene* r = enter();
  ASSERT_TRUE(touch_.tapNode(r->getHeader()->getButton("btnAchievement")));
  advance(0.3f);
  shoot("achievement-list.png");
}

TEST_F(Screenshots, SettingsPopup) {
  GameScene* entered = enter();
  ASSERT_TRUE(touch_.tapNode(entered->getHeader()->getButton("btnSetting")));
  SettingsPopupLayer* popup = dynamic_cast<SettingsPopupLayer*>(front());
  ASSERT_TRUE(popup);
  ASSERT_TRUE(touch_.tapNode(popup->getSoundSwitch()));  // one switch off, one on
  advance(0.3f);
  shoot("settings-popup.png");
}

TEST_F(Screenshots, SettingsPopupSignedIn) {
  FacebookHelper::getInstance()->setSessionCheck([] { return true; });
  user()->setFbId("100042");
  user()->setFbUsername("Ada Quill");
  GameScene* entered = enter();
  ASSERT_TRUE(touch_.tapNode(entered->getHeader()->getButton("btnSetting")));
  ASSERT_TRUE(dynamic_cast<SettingsPopupLayer*>(front()));
  advance(0.3f);
  shoot("settings-popup-signed-in.png");
  FacebookHelper::getInstance()->setSessionCheck(nullptr);
}

// The share offers: a big win with the switch turned on, the bonus wheel's amounts and the
// bonus pool's prize.
TEST_F(Screenshots, SharePopups) {
  GameScene* entered = enter();
  struct Shot {
    SharePopupLayer::PopupId id;
    const char* name;
  };
  for (const Shot& shot : {Shot{SharePopupLayer::BigWin, "share-popup-big-win.png"},
                           Shot{SharePopupLayer::BonusWheel, "share-popup-bonus-wheel.png"},
                           Shot{SharePopupLayer::BonusPool, "share-popup-bonus-pool.png"}}) {
    SCOPED_TRACE(shot.name);
    engine::RefPtr<SharePopupLayer> popup = SharePopupLayer::create(shot.id);
    ASSERT_TRUE(popup);
    if (shot.id == SharePopupLayer::BonusWheel) popup->setAmounts(400.0, 120.0, 520.0);
    if (shot.id == SharePopupLayer::BonusPool) popup->setPrize(2700.0);
    entered->addOverlay(popup.get());
    popup->show();
    if (shot.id == SharePopupLayer::BigWin) ASSERT_TRUE(touch_.tapNode(popup->getSwitch("btnShareSwitch")));
    advance(0.3f);
    shoot(shot.name);
    popup->hide(true);
    tick();
  }
}

// Each event popup over room 1 once its layers have settled (or, for those that wait for the
// player, as they stand).
TEST_F(Screenshots, InGameEventPopups) {
  for (int id = 3; id <= 7; ++id) user()->setRoomBonusPoolHasCollected(1, id, false);
  GameScene* entered = enter();
  const char* names[] = {"treasure-chest", "big-win",    "bonus-game",   "bonus-pool-start",
                         "bonus-pool-completed", "jackpot-triggered", "jackpot-won", "scatter",
                         "five-of-a-kind", "four-of-a-kind", "first-entrance-bonus", "out-of-coins"};
  for (int id = InGameEventPopupLayer::TreasureChest; id <= InGameEventPopupLayer::OutOfCoins; ++id) {
    SCOPED_TRACE(names[id]);
    engine::RefPtr<InGameEventPopupLayer> popup =
        InGameEventPopupLayer::create(static_cast<InGameEventPopupLayer::PopupId>(id));
    ASSERT_TRUE(popup);
    popup->setBonusPoolRoom(1);
    if (id == InGameEventPopupLayer::TreasureChest) popup->setTreasureChestPrize(150.0);
    if (id == InGameEventPopupLayer::JackpotWon) popup->setJackpot(12500.0, 2000);
    if (id == InGameEventPopupLayer::BigWin) popup->setWinAmount(240.0);
    entered->addOverlay(popup.get());
    popup->show();
    // The chest's prize and the bonus game's last layers come later than the others'.
    advance(id == InGameEventPopupLayer::TreasureChest ? 1.6f : id == InGameEventPopupLayer::BonusGame ? 2.0f : 0.9f);
    shoot(std::string("event-popup-") + (id < 10 ? "0" : "") + std::to_string(id) + "-" + names[id] + ".png");
    popup->hide(true);
    tick();
  }
}

TEST_F(Screenshots, LevelUpPopup) {
  GameScene* entered = enter();
  engine::RefPtr<LevelUpPopupLayer> popup = LevelUpPopupLayer::create();
  ASSERT_TRUE(popup);
  popup->updateValues(7, 2500.0, 25.0);
  entered->addOverlay(popup.get());
  popup->show();
  advance(0.8f);
  shoot("level-up-popup.png");
}

}  // namespace
