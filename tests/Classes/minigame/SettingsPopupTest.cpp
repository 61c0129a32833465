/*
 * Drives the settings popup through injected taps and checks both what it shows and what it
 * changes: the engine's volumes, the player's saved switches and the sign-in widgets. The tap
 * tests enter a room, open the popup from the header button and keep the pointer they get, since
 * the same object has to come back on every later show. The sign-in test swaps in its own session
 * check on a process-wide helper and clears it at the end. The support mail is built by a static
 * call from the player's data, so that test needs no room and no popup on screen.
 */
#include <string>

#include "Classes/layers/HeaderFrameLayer.h"
#include "Classes/popups/SettingsPopupLayer.h"
#include "Classes/social/FacebookHelper.h"
#include "MiniGameFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/ProductSettings.h"
#include "libs/GameUtils/include/Utilities.h"

namespace {

using SettingsPopupTest = MiniGameTest;

// Null when the front popup is of another class or when there is none, so a check for non-null
// after a tap also proves that the right popup opened.
SettingsPopupLayer* frontSettings() { return dynamic_cast<SettingsPopupLayer*>(OverlayLayer::getFrontPopup()); }

// One popup for the whole game: opened in a room, switched, closed, then opened from the
// mini-game it shows the switches as the player left them.
TEST_F(SettingsPopupTest, OpenedFromARoomAndThenFromAMiniGameKeepsItsSwitches) {
  useMiniGame(game(1));
  GameScene* entered = enter();
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  // Both volumes start at full, so a 0.0 read after a tap must come from the switch.
  audio->setBackgroundMusicVolume(1.0f);
  audio->setEffectsVolume(1.0f);
  ASSERT_TRUE(touch_.tapNode(entered->getHeader()->getButton("btnSetting")));
  SettingsPopupLayer* popup = frontSettings();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->getParent(), entered);
  // Index 0 is "on" and 1 is "off": the taps below move a switch to 1 and expect volume 0 and a
  // false setting.
  EXPECT_EQ(popup->getMusicSwitch()->getSelectedIndex(), 0u);
  EXPECT_EQ(popup->getSoundSwitch()->getSelectedIndex(), 0u);
  EXPECT_EQ(popup->getUserIdLabel()->getString(), "User ID: " + user()->getLongUserId());
  EXPECT_EQ(popup->getVersionLabel()->getString(), "Game Version: " + GameUtils::Utilities::currentVersion());
  // Signed out: the connect button, no tick.
  EXPECT_TRUE(popup->getConnectButton()->isVisible());
  EXPECT_FALSE(popup->getTick()->isVisible());
  EXPECT_FALSE(popup->getConnectedNameLabel()->isVisible());

  // One tap must change three things together: the shown index, the engine's volume and the
  // player's saved setting.
  ASSERT_TRUE(touch_.tapNode(popup->getMusicSwitch()));
  EXPECT_EQ(popup->getMusicSwitch()->getSelectedIndex(), 1u);
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
  EXPECT_FALSE(user()->getSettingMusic());
  ASSERT_TRUE(touch_.tapNode(popup->getSoundSwitch()));
  EXPECT_EQ(popup->getSoundSwitch()->getSelectedIndex(), 1u);
  EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
  EXPECT_FALSE(user()->getSettingSound());
  // Music stays off while sound returns to on, so the switches end at 1 and 0. A later show that
  // reset them, or mixed them up, would fail on one of the two.
  ASSERT_TRUE(touch_.tapNode(popup->getSoundSwitch()));  // and back on
  EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
  EXPECT_TRUE(user()->getSettingSound());
  ASSERT_TRUE(touch_.tapNode(popup->getMenu()->getChildByName("btnSettingClose")));
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  // Closing detaches the popup but must not destroy it, as the same pointer is compared and read
  // again below.
  EXPECT_EQ(popup->getParent(), nullptr);
  EXPECT_TRUE(spinButtonEnabled());

  ASSERT_TRUE(openFromSpin());
  engine::Node* button = engine::TouchInjector::findNodeByName(miniGame(), "minigameSettingBtn");
  ASSERT_TRUE(touch_.tapNode(button));
  // The very same object is in front again, now with the mini-game as its parent instead of the
  // room.
  ASSERT_EQ(frontSettings(), popup);
  EXPECT_EQ(popup->getParent(), miniGame());
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->getMusicSwitch()->getSelectedIndex(), 1u);
  EXPECT_EQ(popup->getSoundSwitch()->getSelectedIndex(), 0u);
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
}

// Signing in while the popup is away: the next show trades the connect button for the tick
// and the player's name; signing out gives the button back.
TEST_F(SettingsPopupTest, SignedInShowsTheTickAndTheNameInPlaceOfTheConnectButton) {
  // The check captures this variable by reference, so a new value counts from the next time the
  // session is asked about.
  bool signedIn = false;
  FacebookHelper::getInstance()->setSessionCheck([&signedIn] { return signedIn; });
  GameScene* entered = enter();
  ASSERT_TRUE(touch_.tapNode(entered->getHeader()->getButton("btnSetting")));
  SettingsPopupLayer* popup = frontSettings();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->getConnectButton()->isVisible());
  ASSERT_TRUE(touch_.tapNode(popup->getMenu()->getChildByName("btnSettingClose")));

  signedIn = true;
  user()->setFbId("100042");
  user()->setFbUsername("Ada Quill");
  ASSERT_TRUE(touch_.tapNode(entered->getHeader()->getButton("btnSetting")));
  ASSERT_EQ(frontSettings(), popup);
  EXPECT_FALSE(popup->getConnectButton()->isVisible());
  EXPECT_TRUE(popup->getTick()->isVisible());
  EXPECT_TRUE(popup->getConnectedNameLabel()->isVisible());
  EXPECT_EQ(popup->getConnectedNameLabel()->getString(), "Ada Quill");
  EXPECT_EQ(popup->getUserIdLabel()->getString(), "User ID: " + user()->getLongUserId());
  // The hidden connect button takes no tap: the popup stays and no connect flow starts.
  touch_.tapAt(popup->getConnectButton()->getWorldBoundingBox().getCenter());
  EXPECT_EQ(frontSettings(), popup);
  EXPECT_TRUE(popup->isVisible());
  ASSERT_TRUE(touch_.tapNode(popup->getMenu()->getChildByName("btnSettingClose")));

  // Only the session's answer changes. The stored id and name stay set, so the connect button has
  // to follow the session check and not the saved id.
  signedIn = false;
  ASSERT_TRUE(touch_.tapNode(entered->getHeader()->getButton("btnSetting")));
  EXPECT_TRUE(popup->getConnectButton()->isVisible());
  EXPECT_FALSE(popup->getTick()->isVisible());
  EXPECT_FALSE(popup->getConnectedNameLabel()->isVisible());
  // Drops the check while the local it refers to is still alive.
  FacebookHelper::getInstance()->setSessionCheck(nullptr);
}

// The body is compared in two pieces, its head and its tail, and the device details between them
// are left open.
TEST_F(SettingsPopupTest, SupportMailCarriesTheIdsAndADashForAMissingSocialId) {
  user()->setFbId("");
  SettingsPopupLayer::SupportMail mail = SettingsPopupLayer::supportMail();
  engine::ProductSettings* settings = engine::ProductSettings::getInstance();
  // The same fallback name is used as in the expected subject, so the test also holds when the
  // setting is absent.
  EXPECT_EQ(mail.subject, settings->getString("productDisplayName", "Lumora") + " Support");
  EXPECT_EQ(mail.recipient, settings->getString(SettingsPopupLayer::kSupportAddressKey, ""));
  // Only the id is emptied above, yet a dash is expected for the name too.
  const std::string tail = "<br>Facebook Id: -<br>Facebook Name: -<br>User Id: " + user()->getLongUserId() +
                           "<br>-----<br>";
  EXPECT_NE(mail.body.find("<br>Supporting Information:<br>-----<br>App version: " +
                           GameUtils::Utilities::currentVersion() + "<br>Device Type: "),
            std::string::npos)
      << mail.body;
  EXPECT_EQ(mail.body.substr(mail.body.size() - tail.size()), tail) << mail.body;

  user()->setFbId("100042");
  user()->setFbUsername("Ada Quill");
  mail = SettingsPopupLayer::supportMail();
  EXPECT_NE(mail.body.find("<br>Facebook Id: 100042<br>Facebook Name: Ada Quill<br>"), std::string::npos)
      << mail.body;
}

}  // namespace
