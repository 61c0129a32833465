/*
 * Checks how system popups are created, laid out, shown and closed, and what their buttons ask of
 * the running scene. A popup comes from getInstance(), either by id, where one instance is kept
 * and moved to whichever scene runs, or from a title, text and button id, where each call makes a
 * new one. show() must come before a tap; the tap then hides or removes the popup, and its effect
 * is read from the RecordingScene, the lobby factory's counter, the captured console or the
 * profile.
 */
#include <gtest/gtest.h>

#include "Classes/model/data/UserData.h"
#include "engine/platform/ConsoleCapture.h"
#include "libs/GameUtils/include/GameResources.h"
#include "tests/Classes/scenes_base/SceneFixture.h"

TEST_F(SceneTest, PopupOfAnIdIsOneInstanceOnTheRunningScene) {
  RecordingScene* scene = run();
  SystemPopupLayer* popup = SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, false);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getParent(), scene);
  EXPECT_EQ(popup->getId(), 4);
  EXPECT_EQ(popup->getTitleLabel()->getString(), "No connection");
  EXPECT_EQ(popup->getDescriptionLabel()->getString(), "Please check your Internet connection.");
  // The flag was false at this first request, so the popup is built without a close button and
  // stays that way for later requests.
  EXPECT_EQ(popup->getCloseButton(), nullptr);
  EXPECT_EQ(popup->getActionButton()->getName(), "btnSystemPopupOK");
  // The close-button flag counts only at creation.
  EXPECT_EQ(SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, true), popup);
  EXPECT_EQ(popup->getCloseButton(), nullptr);

  // The same popup moves to the next running scene.
  auto lobby = RecordingScene::create(KVScene::SceneKind::kLobby);
  engine::Director::getInstance().replaceScene(lobby);
  tick(0.0f);
  // Drops the fixture's hold on the old scene. The popup must survive that, because it is asked
  // for again below and has to be the same object.
  scene_ = nullptr;
  EXPECT_EQ(SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, false), popup);
  EXPECT_EQ(popup->getParent(), lobby.get());
}

// One row of the layout table: the popup asked for, then the name and tag expected on its action
// button and the name expected on its close button.
struct PopupLayoutCase {
  SystemPopupLayer::SystemPopupId id;
  const char* button;
  // The value is -1 in the rows whose action button carries no tag of its own.
  int tag;
  const char* close;
};

class PopupLayout : public SceneTest, public ::testing::WithParamInterface<PopupLayoutCase> {};

// Each row runs in a new fixture, whose reset drops the kept popups, so the close-button flag of
// true takes effect at creation in every case.
TEST_P(PopupLayout, ButtonsOfEachId) {
  run();
  const PopupLayoutCase& c = GetParam();
  SystemPopupLayer* popup = SystemPopupLayer::getInstance(c.id, true);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getActionButton()->getName(), c.button);
  EXPECT_EQ(popup->getActionButton()->getTag(), c.tag);
  ASSERT_NE(popup->getCloseButton(), nullptr);
  EXPECT_EQ(popup->getCloseButton()->getName(), c.close);
  // Compares two booleans, so it also proves that the other ids have no spinning decoration.
  EXPECT_EQ(popup->getSpinningDecoration() != nullptr, c.id == SystemPopupLayer::kFacebookConnect);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, PopupLayout,
    ::testing::Values(
        PopupLayoutCase{SystemPopupLayer::kFacebookConnect, "btnSystemPopupConnect", 0, "btnSystemPopupCloseForFB"},
        PopupLayoutCase{SystemPopupLayer::kDownloadRequired, "btnSystemPopupYes", 1, "btnSystemPopupClose"},
        PopupLayoutCase{SystemPopupLayer::kDownloadNoWifi, "btnSystemPopupYes", 2, "btnSystemPopupClose"},
        PopupLayoutCase{SystemPopupLayer::kDownloadConfirm, "btnSystemPopupYes", -1, "btnSystemPopupClose"},
        PopupLayoutCase{SystemPopupLayer::kNoConnection, "btnSystemPopupOK", -1, "btnSystemPopupClose"},
        PopupLayoutCase{SystemPopupLayer::kReward, "btnSystemPopupOK", -1, "btnSystemPopupClose"},
        PopupLayoutCase{SystemPopupLayer::kExistingUser, "btnSystemPopupYes2", -1, "btnSystemPopupClose"},
        PopupLayoutCase{SystemPopupLayer::kPaymentSuccess, "btnSystemPopupOK", -1, "btnSystemPopupClose"}));

TEST_F(SceneTest, ExistingUserPopupUsesTheSmallerWiderDescription) {
  run();
  SystemPopupLayer* popup = SystemPopupLayer::getInstance(SystemPopupLayer::kExistingUser, true);
  EXPECT_FLOAT_EQ(popup->getDescriptionLabel()->getFontSize(), 13.0f);
  EXPECT_FLOAT_EQ(popup->getDescriptionLabel()->getDimensions().width, 300.0f);
  // A second id shows that the 13 point, 300 wide label belongs to the existing-user popup alone
  // of these two, and not to a changed default.
  SystemPopupLayer* other = SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, false);
  EXPECT_FLOAT_EQ(other->getDescriptionLabel()->getFontSize(), 11.0f);
  EXPECT_FLOAT_EQ(other->getDescriptionLabel()->getDimensions().width, 260.0f);
}

TEST_F(SceneTest, RewardAndDownloadSizeFillTheDescription) {
  run();
  SystemPopupLayer* reward = SystemPopupLayer::getInstance(SystemPopupLayer::kReward, false);
  reward->setReward(2500);
  EXPECT_EQ(reward->getDescriptionLabel()->getString(), "You got 2500 coins!");
  reward->setReward(10);  // the format is kept: a second amount replaces the first
  EXPECT_EQ(reward->getDescriptionLabel()->getString(), "You got 10 coins!");

  // 5 * 1024 * 1024 + 512 * 1024 is 5767168 bytes; divided by 1048576 that is the 5.5 MB expected
  // in the text. The size is stored under room 3 before the popup is given that room, since the
  // description is filled from it.
  UserData::getInstance()->setRoomDownloadLinkByte(3, 5 * 1024 * 1024 + 512 * 1024);
  SystemPopupLayer* download = SystemPopupLayer::getInstance(SystemPopupLayer::kDownloadRequired, true);
  engine::ValueMap room{{"gameRoomId", engine::Value(3)}};
  download->setDownloadGameRoomInfo(room);
  EXPECT_EQ(download->getDescriptionLabel()->getString(), "This room needs a download of 5.5 MB.");
  EXPECT_EQ(download->getRoomInfo().at("gameRoomId").asInt(), 3);
}

TEST_F(SceneTest, GenericPopupButtons) {
  RecordingScene* scene = run();
  // Has to exist before the forced-update tap, whose tracking line is searched for in the captured
  // output.
  engine::ConsoleCapture console;

  SystemPopupLayer* ok = SystemPopupLayer::getInstance("T", "D", SystemPopupLayer::kButtonOk, false);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->getId(), 5);
  EXPECT_EQ(ok->getTitleLabel()->getString(), "T");
  EXPECT_EQ(ok->getDescriptionLabel()->getString(), "D");
  EXPECT_NE(SystemPopupLayer::getInstance("T", "D", SystemPopupLayer::kButtonOk, false), ok);  // always new
  ok->show();
  ASSERT_TRUE(touch_.tapNode(ok->getActionButton()));
  EXPECT_EQ(scene->resumes, 1);  // hide and remove resumes the room
  // Empties the popup stack, so that the next popup does not wait behind an earlier one.
  OverlayLayer::cleanStack();

  SystemPopupLayer* collect = SystemPopupLayer::getInstance("T", "D", SystemPopupLayer::kButtonCollect, false);
  EXPECT_EQ(collect->getActionButton()->getName(), "btnSystemPopupCollect");
  // The tap takes the popup off the scene, and a generic popup is not kept by id, so the test
  // holds its own reference to read getParent() afterwards.
  engine::RefPtr<SystemPopupLayer> keepCollect(collect);
  collect->show();
  ASSERT_TRUE(touch_.tapNode(collect->getActionButton()));
  EXPECT_EQ(collect->getParent(), nullptr);
  // The counter runs through the whole test: one resume from the OK button and one from collect.
  EXPECT_EQ(scene->resumes, 2);

  SystemPopupLayer* hideOnly = SystemPopupLayer::getInstance("T", "D", SystemPopupLayer::kButtonHide, false);
  EXPECT_EQ(hideOnly->getActionButton()->getName(), "btnSystemPopupYes");
  hideOnly->show();
  ASSERT_TRUE(touch_.tapNode(hideOnly->getActionButton()));
  EXPECT_FALSE(hideOnly->isVisible());
  EXPECT_EQ(hideOnly->getParent(), scene);
  // Still 2: this button only hides the popup, which stays a child of the scene and does not
  // resume it.
  EXPECT_EQ(scene->resumes, 2);

  SystemPopupLayer* update = SystemPopupLayer::getInstance("T", "D", SystemPopupLayer::kButtonForcedUpdate, false);
  update->show();
  ASSERT_TRUE(touch_.tapNode(update->getActionButton()));
  EXPECT_TRUE(update->isVisible());  // the forced update stays
  EXPECT_TRUE(console.contains("track game-forceUpdate / forceUpdate-game"));

  // Unknown button ids get the OK button.
  EXPECT_EQ(SystemPopupLayer::getInstance("T", "D", static_cast<SystemPopupLayer::ButtonId>(3), false)
                ->getActionButton()
                ->getName(),
            "btnSystemPopupOK");
}

TEST_F(SceneTest, ConnectOfferCloseTracksTheGuestOncePerRun) {
  RecordingScene* scene = run(KVScene::SceneKind::kLobby);
  engine::ConsoleCapture console;
  SystemPopupLayer* offer = SystemPopupLayer::getInstance(SystemPopupLayer::kFacebookConnect, true);
  offer->show();
  // The light turns 360 degrees every 15 seconds.
  tick(7.5f);
  // 7.5 of the 15 seconds is half a turn, hence 180 degrees; the tolerance allows for rounding in
  // the animation.
  EXPECT_NEAR(offer->getSpinningDecoration()->getRotation(), 180.0f, 0.5f);
  ASSERT_TRUE(touch_.tapNode(offer->getCloseButton()));
  // The pointer can still be read after removal because the popup of an id is kept for the next
  // request.
  EXPECT_EQ(offer->getParent(), nullptr);
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_EQ(scene->resumes, 1);

  offer = SystemPopupLayer::getInstance(SystemPopupLayer::kFacebookConnect, true);
  EXPECT_EQ(offer->getParent(), scene);
  offer->show();
  tick(0.0f);
  ASSERT_TRUE(touch_.tapNode(offer->getCloseButton()));
  int guests = 0;
  int overlays = 0;
  for (const auto& line : console.lines()) {
    // The comparison adds 1 for a line that contains the text and 0 otherwise, so the sums count
    // matching lines over both closes.
    guests += line.find("track launch-reg / guest") != std::string::npos;
    overlays += line.find("APPublisherManager::showOverlay") != std::string::npos;
  }
  // Two closes, but one guest line and one overlay line: the second close must add neither.
  EXPECT_EQ(guests, 1);
  EXPECT_EQ(overlays, 1);
  EXPECT_TRUE(UserData::getInstance()->getAPShown());
}

TEST_F(SceneTest, NoConnectionOkReopensTheLobbyFromLobbyOrLoading) {
  int made = 0;
  // The lambda counts through a reference to the local, and the fixture's destructor removes the
  // factory. The scene it returns is the one expected to run next.
  KVScene::setLobbyFactory([&made](const engine::ValueMap&) -> engine::RefPtr<engine::Scene> {
    ++made;
    return RecordingScene::create(KVScene::SceneKind::kLobby);
  });
  run(KVScene::SceneKind::kLoading);
  // Asks for the close button already here, because the flag counts only at creation and the last
  // part of the test taps that button on the same popup.
  SystemPopupLayer* offline = SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, true);
  offline->show();
  ASSERT_TRUE(touch_.tapNode(offline->getActionButton()));
  EXPECT_EQ(made, 1);
  // The factory has run during the tap, but the new scene becomes the running one only with this
  // tick.
  tick(0.0f);
  auto* lobby = dynamic_cast<RecordingScene*>(engine::Director::getInstance().getRunningScene());
  ASSERT_NE(lobby, nullptr);
  // scene_ still holds the loading scene, so its address cannot have been reused and the
  // comparison is meaningful.
  EXPECT_NE(lobby, scene_.get());
  EXPECT_EQ(lobby->getSceneKind(), KVScene::SceneKind::kLobby);

  // The close button of popup 4 does the same.
  offline = SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, true);
  offline->show();
  ASSERT_TRUE(touch_.tapNode(offline->getCloseButton()));
  // This time the popup was closed from the lobby made above, which covers the second starting
  // kind; the factory is asked for another lobby.
  EXPECT_EQ(made, 2);
}

TEST_F(SceneTest, NoConnectionOkInARoomResumesIt) {
  int made = 0;
  KVScene::setLobbyFactory([&made](const engine::ValueMap&) -> engine::RefPtr<engine::Scene> {
    ++made;
    // Null is enough, since in a room the button must not ask for a lobby at all; the counter
    // proves it.
    return nullptr;
  });
  RecordingScene* room = run(KVScene::SceneKind::kRoom);
  SystemPopupLayer* offline = SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, false);
  offline->show();
  ASSERT_TRUE(touch_.tapNode(offline->getActionButton()));
  EXPECT_EQ(made, 0);
  EXPECT_EQ(room->resumes, 1);
  EXPECT_EQ(offline->getParent(), nullptr);
}

TEST_F(SceneTest, DownloadYesHandsTheRoomToTheLobby) {
  RecordingScene* lobby = run(KVScene::SceneKind::kLobby);
  SystemPopupLayer* popup = SystemPopupLayer::getInstance(SystemPopupLayer::kDownloadRequired, true);
  popup->setDownloadGameRoomInfo(engine::ValueMap{{"gameRoomId", engine::Value(2)}});
  popup->show();
  ASSERT_TRUE(touch_.tapNode(popup->getActionButton()));
  // The lobby reads the tag from the item it is handed, so this shows that the tapped button
  // itself, or a node with its tag, was passed along with the room.
  EXPECT_EQ(lobby->downloadTag, SystemPopupLayer::kTagDownloadRequired);
  EXPECT_EQ(lobby->downloadRoom.at("gameRoomId").asInt(), 2);
  EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(SceneTest, RoomUnlockedPopupShowsTheRoomPicture) {
  run();
  engine::ValueMap room{{"gameRoomId", engine::Value(3)}, {"imgKey", engine::Value("imgRoom003")}};
  SystemPopupLayer* popup = SystemPopupLayer::getRoomUnlockedPopup(room);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getTitleLabel()->getString(), "New room");
  EXPECT_EQ(popup->getDescriptionLabel()->getString(), "A new room is open for you.");
  ASSERT_NE(popup->getIcon(), nullptr);
  EXPECT_EQ(popup->getIcon()->getPosition(), engine::Vec2(240.0f, 150.0f));
}

// Follows one popup through the loss of its scene: it leaves the stack with the lobby, moves to
// the new room, and is then held back by the loading display.
TEST_F(SceneTest, PopupLeftOpenOnAGoneSceneWaitsItsTurnOnTheNext) {
  run(KVScene::SceneKind::kLobby);
  SystemPopupLayer* offline = SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, false);
  offline->show();
  auto room = RecordingScene::create(KVScene::SceneKind::kRoom);
  engine::Director::getInstance().replaceScene(room);
  // Both the fixture's reference and the director's must go before the lobby can be destroyed, so
  // this comes ahead of the tick.
  scene_ = nullptr;
  tick(0.0f);  // the lobby goes with the popup still open on it
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  // Loading is shown before the popup, so show() below has to queue the popup instead of
  // displaying it.
  room->showLoading();
  ASSERT_EQ(SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, false), offline);
  EXPECT_EQ(offline->getParent(), room.get());
  offline->show();
  EXPECT_FALSE(offline->isVisible());
  EXPECT_TRUE(room->isLoading());
  // Ending the loading display is what brings the waiting popup up; show() is not called again.
  room->hideLoading();
  EXPECT_TRUE(offline->isVisible());
}
