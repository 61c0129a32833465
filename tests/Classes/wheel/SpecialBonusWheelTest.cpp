#include "Classes/popups/SharePopupLayer.h"
#include "Classes/wheel/SpecialBonusWheel.h"
#include "Classes/wheel/SpecialBonusWheelBtnSprite.h"
#include "Classes/wheel/SpecialBonusWheelOwner.h"
#include "Classes/wheel/SpecialBonusWheelPopupLayer.h"
#include "engine/platform/ScriptedRandomSource.h"
#include "tests/Classes/scenes_round/RoomFixture.h"

namespace {

// The footer's part: the collect tap opens the wheel, whose close refreshes the button.
class Footer : public engine::Layer, public SpecialBonusWheelOwner {
 public:
  void specialBonusWheelPopupLayerShow() override {
    ++taps;
    popup = SpecialBonusWheelPopupLayer::showOnRunningScene();
    if (popup) popup->setOnClosed([this] { button->refresh(); });
  }
  int taps = 0;
  SpecialBonusWheelPopupLayer* popup = nullptr;
  engine::RefPtr<SpecialBonusWheelBtnSprite> button;
};

// The wheel on a plain scene with the shipped configuration ("secDuration" 10800, prizes of
// 1000 coins and up), a fixed clock and a scripted uniform source.
class WheelTest : public RoomTest {
 protected:
  void open() {
    scene_ = nullptr;
    plain_ = KVScene::create();
    engine::Director::getInstance().runWithScene(plain_);
    footer_ = engine::RefPtr<Footer>::adopt(new Footer());
    footer_->init();
    plain_->addChild(footer_);
    footer_->button = SpecialBonusWheelBtnSprite::create(GameUtils::GameResources::getInstance(true), footer_.get());
    footer_->button->setPosition(240.0f, 22.0f);
    footer_->addChild(footer_->button);
    engine::Director::getInstance().tick(0.0f);
  }
  void step(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
      engine::Clock::advanceMilliseconds(50);
      engine::Director::getInstance().tick(kStep);
    }
  }
  void script(std::vector<std::uint32_t> numbers) {
    engine::Random::setUniformSource(std::make_shared<engine::ScriptedRandomSource>(std::move(numbers)));
  }
  SpecialBonusWheelBtnSprite* button() const { return footer_->button.get(); }

  engine::RefPtr<KVScene> plain_;
  engine::RefPtr<Footer> footer_;
};

TEST_F(WheelTest, CountdownStartsAsDashesAndTicksEverySecond) {
  // Collected ten minutes ago with a three-hour wait: 2 h 50 min left.
  user()->setLastSpecialBonusTime(static_cast<int>(kNow - 600 + 28800));
  open();
  EXPECT_FALSE(button()->isCollectable());
  EXPECT_EQ(button()->getCountdownLabel()->getString(), "--:--:--");
  step(1.0f);
  EXPECT_EQ(button()->getCountdownLabel()->getString(), "02:49:59");
  EXPECT_FALSE(touch_.tapNode(button()->getCollectButton()));
}

TEST_F(WheelTest, CountdownEndsInTheCollectButton) {
  user()->setLastSpecialBonusTime(static_cast<int>(kNow - 10800 + 2 + 28800));
  open();
  EXPECT_EQ(button()->getRemaining(), 2);
  step(2.0f);
  EXPECT_TRUE(button()->isCollectable());
  EXPECT_TRUE(button()->getCollectButton()->isVisibleInTree());
}

TEST_F(WheelTest, OneSpinPaysThePrizeStartsTheWaitAndSharesTheWin) {
  user()->setLastSpecialBonusTime(0);  // never collected: due at once
  setAllAchievementsComplete(false);
  open();
  ASSERT_TRUE(button()->isCollectable());
  ASSERT_TRUE(touch_.tapNode(button()->getCollectButton()));
  ASSERT_EQ(footer_->taps, 1);
  SpecialBonusWheelPopupLayer* popup = footer_->popup;
  ASSERT_TRUE(popup);
  EXPECT_EQ(front(), popup);
  EXPECT_EQ(popup->getFriendCount(), 0);  // not signed in: no friends bonus
  step(0.6f);                              // the wheel slides in
  // Draw 401 of 1000 is the second prize (2000 coins); its one segment of three, 7.
  script({400, 1});
  SpecialBonusWheel* wheel = popup->getWheel();
  const double coins = user()->getTotalCoin();
  ASSERT_TRUE(touch_.tapNode(wheel->getSpinButton()));
  wheel->startGame();  // a second press spins nothing more
  EXPECT_EQ(wheel->getChosenIndex(), 1);
  EXPECT_FLOAT_EQ(wheel->getStopAngle(), 140.0f);
  step(6.9f);
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), coins);  // still turning
  step(0.2f);
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), coins + 2000.0);
  EXPECT_FLOAT_EQ(std::fmod(wheel->getWheelSprite()->getRotation(), 360.0f), 140.0f);
  step(2.5f);
  EXPECT_NEAR(user()->getLastSpecialBonusTime(), static_cast<double>(engine::Clock::now() + 28800), 3.0);
  auto* share = dynamic_cast<SharePopupLayer*>(front());
  ASSERT_TRUE(share);
  EXPECT_EQ(share->getPopupId(), SharePopupLayer::BonusWheel);
  EXPECT_EQ(user()->getAchievementCompleteCount("group22"), 1);
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), coins + 2000.0);  // one spin, paid once
  EXPECT_FALSE(button()->isCollectable());
  EXPECT_GT(button()->getRemaining(), 10790);
}

TEST_F(WheelTest, EveryFriendWhoPlaysAddsTheFriendBonus) {
  user()->setLastSpecialBonusTime(0);
  open();
  ASSERT_TRUE(touch_.tapNode(button()->getCollectButton()));
  SpecialBonusWheelPopupLayer* popup = footer_->popup;
  ASSERT_TRUE(popup);
  popup->setFriendCount(3);  // three friends who have installed the game, "facebookFriendBonus" 100
  step(0.6f);
  script({0, 0});  // the first prize, 1000 coins
  const double coins = user()->getTotalCoin();
  popup->getWheel()->startGame();
  step(7.2f);
  EXPECT_DOUBLE_EQ(popup->getFriendsBonus(), 300.0);
  EXPECT_DOUBLE_EQ(popup->getTotal(), 1300.0);
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), coins + 1300.0);
}

}  // namespace
