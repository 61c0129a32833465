/*
 * Drives the Facebook connect flow from the first offer to the server's answer and checks what the
 * player sees and what the profile records. A test starts a scene with run(), then taps a popup's
 * action button or calls one of the scene's connect callbacks directly, as if the login or the
 * server had just answered. Results are read from the RecordingScene counters, the popup queue and
 * the UserData singleton.
 */
#include <gtest/gtest.h>

#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerHelper.h"
#include "engine/platform/ConsoleCapture.h"
#include "tests/Classes/scenes_base/SceneFixture.h"

class ConnectFlowTest : public SceneTest {
 protected:
  // The login check is static and outlives the fixture. Without this reset, the lambda set by one
  // test would still report a logged-in user to the tests that run after it.
  ~ConnectFlowTest() override { GameServerHelper::setLoginCheck({}); }
};

TEST_F(ConnectFlowTest, ConnectOfferWithoutAConnectionShowsTheOfflinePopup) {
  run(KVScene::SceneKind::kLobby);
  SystemPopupLayer* offer = SystemPopupLayer::getInstance(SystemPopupLayer::kFacebookConnect, true);
  offer->show();
  ASSERT_TRUE(touch_.tapNode(offer->getActionButton()));  // no Java half here: no connection
  EXPECT_EQ(offer->getParent(), nullptr);
  OverlayLayer* front = OverlayLayer::getFrontPopup();
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(static_cast<SystemPopupLayer*>(front)->getId(), SystemPopupLayer::kNoConnection);
  EXPECT_TRUE(front->isVisible());
}

TEST_F(ConnectFlowTest, ExistingUserYesStartsTheConnectAndAFailedLoginCleansUp) {
  RecordingScene* room = run(KVScene::SceneKind::kRoom);
  // Capturing starts before the tap, because the tracking lines checked below are printed while
  // the tap is handled.
  engine::ConsoleCapture console;
  room->showExistingUserConfirmationPopup();
  SystemPopupLayer* question = SystemPopupLayer::getInstance(SystemPopupLayer::kExistingUser, true);
  ASSERT_NE(question->getCloseButton(), nullptr);
  EXPECT_TRUE(question->isVisible());
  ASSERT_TRUE(touch_.tapNode(question->getActionButton()));
  EXPECT_TRUE(console.contains("track user-behavior / Click YES"));
  EXPECT_TRUE(console.contains("track launch-reg / FB-reg"));
  // No session opened: the loading indicator is gone and the room spins on.
  EXPECT_EQ(room->stops, 1);
  EXPECT_FALSE(room->isLoading());
  EXPECT_EQ(room->resumes, 1);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
}

TEST_F(ConnectFlowTest, LoggedInWithoutTokenDoesNotAskTheServer) {
  RecordingScene* room = run(KVScene::SceneKind::kRoom);
  GameServerHelper::setLoginCheck([] { return true; });
  UserData::getInstance()->setFbId("12345");  // no token stored
  // The loading indicator is put up by hand, since the steps before the callback are skipped here.
  // Without it isLoading() would be false from the start and the check after the callback would
  // prove nothing.
  room->showLoading();
  room->facebookConnectCallback();
  EXPECT_FALSE(room->isLoading());
  EXPECT_EQ(room->resumes, 1);
}

TEST_F(ConnectFlowTest, ServerAnswerSettlesTheConnectAchievement) {
  RecordingScene* room = run(KVScene::SceneKind::kLobby);
  UserData* profile = UserData::getInstance();
  // The reward is checked as a difference, so the test does not depend on the balance the profile
  // starts with.
  const double coins = profile->getTotalCoin();
  room->showLoading();
  room->facebookConnectServerCallback("NEW_USER");
  EXPECT_EQ(profile->getAchievementCompleteCount("group2"), 1);
  EXPECT_TRUE(profile->getIsAchievementComplete("1002"));
  EXPECT_DOUBLE_EQ(profile->getTotalCoin(), coins + 5000.0f);  // the shipped reward
  EXPECT_FALSE(room->isLoading());
  EXPECT_EQ(room->resumes, 1);
  EXPECT_EQ(room->coinRefreshes, 2);  // by the reward, then from the profile
}

TEST_F(ConnectFlowTest, ExistingPlayerCompletesTheConnectAchievementWithoutCoins) {
  RecordingScene* room = run(KVScene::SceneKind::kRoom);
  UserData* profile = UserData::getInstance();
  const double coins = profile->getTotalCoin();
  room->facebookConnectServerCallback("EXISTING_USER");
  EXPECT_TRUE(profile->getIsAchievementComplete("1002"));
  // Completion and the group counter are stored separately: an existing player gets the first
  // without the second, while a new player gets both.
  EXPECT_EQ(profile->getAchievementCompleteCount("group2"), 0);  // no counter
  EXPECT_DOUBLE_EQ(profile->getTotalCoin(), coins);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);  // and no announcement
  // Connecting again as a new player later pays nothing either: it is complete.
  room->facebookConnectServerCallback("NEW_USER");
  EXPECT_DOUBLE_EQ(profile->getTotalCoin(), coins);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
}
