/*
 * Plays the special bonus wheel from the lobby footer through to the share popup: the button opens
 * the wheel, a scripted random source fixes the prize, and the button then counts down to the next
 * turn.
 */
#include "Classes/lobby/LobbyFooterLayer.h"
#include "Classes/popups/SharePopupLayer.h"
#include "Classes/wheel/SpecialBonusWheel.h"
#include "Classes/wheel/SpecialBonusWheelPopupLayer.h"
#include "LobbyFixture.h"
#include "engine/platform/Random.h"
#include "engine/platform/ScriptedRandomSource.h"
#include "engine/touch/TouchInjector.h"

namespace {

using LobbyWheelTest = LobbyTest;

TEST_F(LobbyWheelTest, TheFootersBonusWheelTurnsWhenDueAndCountsTheNextWaitDown) {
  // A last turn at time 0 makes the wait long over. It is set before open(), which builds the
  // button.
  user()->setLastSpecialBonusTime(0);
  LobbyScene* lobby = open();
  ASSERT_TRUE(lobby);
  SpecialBonusWheelBtnSprite* bonus = lobby->getFooter()->getSpecialBonus();
  ASSERT_TRUE(bonus);
  ASSERT_TRUE(bonus->isCollectable());
  engine::TouchInjector touch;
  ASSERT_TRUE(touch.tapNode(bonus->getCollectButton()));
  auto* popup = dynamic_cast<SpecialBonusWheelPopupLayer*>(OverlayLayer::getFrontPopup());
  ASSERT_TRUE(popup);
  advance(0.6);
  // Installed after the popup has opened, just before the spin, and taken out again once the wheel
  // has stopped.
  engine::Random::setUniformSource(std::make_shared<engine::ScriptedRandomSource>(std::vector<std::uint32_t>{0, 0}));
  const double coins = user()->getTotalCoin();
  ASSERT_TRUE(touch.tapNode(popup->getWheel()->getSpinButton()));
  advance(10.0);
  engine::Random::setUniformSource(nullptr);
  EXPECT_DOUBLE_EQ(user()->getTotalCoin(), coins + 1000.0);  // the first prize; no friends signed in
  auto* share = dynamic_cast<SharePopupLayer*>(OverlayLayer::getFrontPopup());
  ASSERT_TRUE(share);
  EXPECT_EQ(share->getPopupId(), SharePopupLayer::BonusWheel);
  EXPECT_FALSE(bonus->isCollectable());
  EXPECT_EQ(bonus->getCountdownLabel()->getString(), "02:59:59");  // "secDuration" 10800
  // A refresh must not make the wheel due again during the wait.
  lobby->refreshSpecialBonus();
  EXPECT_FALSE(bonus->isCollectable());
}

}  // namespace
