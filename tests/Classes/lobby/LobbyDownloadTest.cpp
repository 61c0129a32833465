/*
 * Plays a room package download through the lobby tile, from the tap and its popups to the
 * installed room. A loopback peer serves a zip built at run time, and its handler reads the
 * fixture's fields on every request, so a test can switch between success and 404 midway. Each
 * test opens a lobby, walks the popups, then pumps frames until the lobby stops polling. Only
 * after that are the tile, the profile and the peer's request count compared.
 */
#include "tests/Classes/lobby/LobbyFixture.h"

#include "tests/Classes/network/LoopbackServer.h"

// Room 2 is active and not downloaded; its package is served by a loopback peer.
class LobbyDownloadTest : public LobbyTest {
 protected:
  // The package is built first because the byte count stored in the profile is taken from it.
  LobbyDownloadTest() {
    package_ = makeRoomPackage(2);
    server_.setHandler([this](const LoopbackServer::Request& request) {
      LoopbackServer::Answer answer;
      // Any path other than the room's package also gets the 404, so a wrong link fails the test
      // instead of passing with the wrong content.
      if (request.path.find("rm002.zip") == std::string::npos || missing_) {
        answer.status = 404;
        answer.body = "missing";
        return answer;
      }
      answer.body = package_;
      answer.contentType = "application/zip";
      return answer;
    });
    // Without retries a failed attempt costs one request, which the exact request counts below
    // rely on.
    engine::ProductSettings::getInstance()->registerDefault("packageRetries", engine::Value(0));
    user()->setRoomStatus(2, "ROOM__ACTIVE");
    user()->setRoomDownloaded(2, false);
    user()->setRoomDownloadLink(2, server_.url() + "/content/rm002.zip");
    user()->setRoomDownloadLinkByte(2, static_cast<int>(package_.size()));
    // The profile must show this 4 as the room's version once the package is installed.
    user()->setRoomLatestVersion(2, 4);
  }

  // Taps the tile's download button and the Yes of the popups that follow.
  void askForDownload(GameRoomMenu* tile, bool expectNoWifiQuestion = false) {
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(touch_.tapNode(tile->getDownloadButton()));
    tick();
    ASSERT_NE(frontSystemPopup(), nullptr);
    ASSERT_EQ(frontSystemPopup()->getId(), SystemPopupLayer::kDownloadRequired);
    ASSERT_TRUE(touch_.tapNode(frontSystemPopup()->getActionButton()));
    tick();
    if (expectNoWifiQuestion) {
      ASSERT_NE(frontSystemPopup(), nullptr);
      ASSERT_EQ(frontSystemPopup()->getId(), SystemPopupLayer::kDownloadNoWifi);
      ASSERT_TRUE(touch_.tapNode(frontSystemPopup()->getActionButton()));
      tick();
    }
  }

  std::string package_;
  bool missing_ = false;
  // Declared last and so destroyed first, while package_ and missing_, which its handler reads,
  // still exist.
  LoopbackServer server_;
};

// The download belongs to the pool: a new lobby finds it running, shows it and polls it to
// the end, where the tile shows exactly 100 and becomes a playable room.
TEST_F(LobbyDownloadTest, RunsOnThroughANewLobbyAndEndsWithTheRoomPlayable) {
  // Holding the answers back keeps the download unfinished while the lobbies change.
  server_.hold(true);
  LobbyScene* first = open();
  askForDownload(first->getGameRoomMenu(2));
  EXPECT_TRUE(first->getGameRoomMenu(2)->getDownloadFrame()->isVisible());
  EXPECT_FALSE(first->getGameRoomMenu(2)->getDownloadButton()->isVisible());
  EXPECT_TRUE(first->isDownloadPolling());
  // Tapping again while it runs does nothing.
  first->getGameRoomMenu(2)->showDownloadRequiredPopup(first->getGameRoomMenu(2)->getDownloadButton());
  EXPECT_EQ(OverlayLayer::getFrontPopup(), nullptr);

  // From here `first` must not be used: the fixture has given up its reference to that lobby.
  LobbyScene* second = open();  // the player went into a room and came back, say
  GameRoomMenu* tile = second->getGameRoomMenu(2);
  EXPECT_TRUE(second->isDownloadPolling());
  EXPECT_TRUE(tile->getDownloadBar()->isVisible());
  server_.hold(false);
  ASSERT_TRUE(pumpUntil([&] { return !second->isDownloadPolling(); }));

  EXPECT_EQ(tile->getDownloadBar()->getPercentage(), 100.0f);
  EXPECT_FALSE(tile->getDownloadFrame()->isVisible());
  EXPECT_TRUE(user()->getRoomDownloaded(2));
  EXPECT_EQ(user()->getRoomVersion(2), 4);
  EXPECT_TRUE(tile->getStars() != nullptr && tile->getStars()->isVisible());
  EXPECT_TRUE(std::filesystem::exists(GameUtils::GameConfigs::baseResourcesPath() + "rm002/data/theme.plist"));
  EXPECT_FALSE(std::filesystem::exists(engine::FileUtils::getInstance()->getWritablePath() + "rm002.zip"));
  // One request in all: the second lobby joined the running download and did not start its own.
  EXPECT_EQ(server_.requestCount(), 1u);
}

TEST_F(LobbyDownloadTest, WithoutWifiThePlayerIsAskedOnceMore) {
  connection = {true, false};
  LobbyScene* lobby = open();
  askForDownload(lobby->getGameRoomMenu(2), true);
  // Both conditions matter: the profile has the room and the lobby has finished its polling.
  ASSERT_TRUE(pumpUntil([&] { return user()->getRoomDownloaded(2) && !lobby->isDownloadPolling(); }));
}

TEST_F(LobbyDownloadTest, FailedDownloadShowsOnItsTileAndCanStartAgain) {
  missing_ = true;
  LobbyScene* lobby = open();
  GameRoomMenu* tile = lobby->getGameRoomMenu(2);
  askForDownload(tile);
  ASSERT_TRUE(pumpUntil([&] { return !lobby->isDownloadPolling(); }));
  EXPECT_TRUE(tile->isDownloadFailed());
  ASSERT_NE(tile->getDownloadFailedMark(), nullptr);
  EXPECT_TRUE(tile->getDownloadFailedMark()->isVisible());
  EXPECT_TRUE(tile->getDownloadButton()->isVisible());
  EXPECT_FALSE(tile->getDownloadFrame()->isVisible());
  EXPECT_FALSE(user()->getRoomDownloaded(2));

  missing_ = false;
  askForDownload(tile);
  ASSERT_TRUE(pumpUntil([&] { return !lobby->isDownloadPolling(); }));
  EXPECT_TRUE(user()->getRoomDownloaded(2));
  EXPECT_FALSE(tile->isDownloadFailed());
  // One request for the 404 and one for the successful second attempt.
  EXPECT_EQ(server_.requestCount(), 2u);
}
