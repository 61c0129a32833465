// The launch end to end: GameApplication, the loading scene against the reference server
// or a loopback peer, and the lobby it opens; the deterministic clock moves only with the
// frames the test plays.
#include "tests/Classes/lobby/LobbyFixture.h"

#include <json/value.h>

#include "Classes/app/GameApplication.h"
#include "Classes/layers/LoadingLayer.h"
#include "Classes/promotion/PromotionHelper.h"
#include "Classes/promotion/PromotionPopupLayer.h"
#include "Classes/scenes/LoadingScene.h"
#include "Classes/store/IAPHelper.h"
#include "engine/nodes/Label.h"
#include "tests/Classes/network/LoopbackServer.h"
#include "tests/Classes/network/LumoraServerProcess.h"

namespace fs = std::filesystem;

class LoadingTest : public LobbyTest {
 protected:
  LoadingTest() {
    IAPHelper::getInstance()->init();
    engine::ProductSettings::getInstance()->registerDefault("packageRetries", engine::Value(0));
    engine::ProductSettings::getInstance()->registerDefault("appVersion", engine::Value("1.9"));
    user()->setFacebookConnectPopupShow(false);
  }
  ~LoadingTest() override {
    GameApplication::destroy();
    IAPHelper::getInstance()->init();
  }

  static void useServer(const std::string& url) {
    engine::ProductSettings::getInstance()->registerDefault("serverUrl", engine::Value(url));
  }

  // The launch as the host makes it; the loading scene runs.
  LoadingScene* launch() {
    EXPECT_TRUE(GameApplication::surfaceCreated(640, 960));  // portrait: the launch turns it
    tick();
    return dynamic_cast<LoadingScene*>(engine::Director::getInstance().getRunningScene());
  }

  // Plays frames (with wall time for the network) until the lobby runs, watching the bar:
  // the target never falls back nor passes 100, the shown value climbs 2 points a frame at
  // most. False after 15 s of waiting.
  bool playToLobby() {
    double lastTarget = 0.0;
    double lastShown = 0.0;
    return pumpUntil([&] {
      auto* loading = dynamic_cast<LoadingScene*>(engine::Director::getInstance().getRunningScene());
      if (loading != nullptr) {
        const LoadingProgress& p = loading->getProgress();
        EXPECT_GE(p.getTarget(), lastTarget - 1e-9);
        EXPECT_LE(p.getShown(), 100.0 + 1e-9);
        EXPECT_LE(p.getShown() - lastShown, 2.0 * 6 + 1e-9);  // six frames a pump
        lastTarget = p.getTarget();
        lastShown = p.getShown();
      }
      return runningLobby() != nullptr;
    });
  }

  static void zip(const fs::path& source, const std::string& prefix, const std::string& to) {
    std::ofstream out(to, std::ios::binary);
    Poco::Zip::Compress compress(out, true);
    compress.addRecursive(Poco::Path(source.string() + "/"), Poco::Zip::ZipCommon::CL_NORMAL, false,
                          Poco::Path(prefix));
    compress.close();
  }

  // A room package rmNNN.zip (entries rmNNN/...) in `dir`.
  void roomPackage(int room, const std::string& dir) const {
    char name[16];
    std::snprintf(name, sizeof name, "rm%03d", room);
    const fs::path src = fs::path(sandbox_.dir()) / "src" / name;
    fs::create_directories(src / "data");
    std::ofstream(src / "data" / "theme.plist") << "<plist version=\"1.0\"><dict/></plist>";
    zip(src, std::string(name) + "/", dir + "/" + name + ".zip");
  }
};

// A first launch: sign-up and login, a changed common package and two rooms whose installed
// package is older than the announced one, the catalogue and the promotion check; the bar
// fills by its budget and the lobby opens once every package is unpacked and installed.
TEST_F(LoadingTest, FirstLaunchSignsInDownloadsWhatChangedAndOpensTheLobby) {
  LumoraServerProcess server;
  const fs::path common = fs::path(sandbox_.dir()) / "src" / "common";
  fs::create_directories(common / "data");
  std::ofstream(common / "data" / "marker.txt") << "new common content";
  zip(common, "common/", server.folder() + "/gameRes001.zip");
  roomPackage(2, server.folder());
  roomPackage(3, server.folder());
  ASSERT_TRUE(server.start()) << server.log();
  useServer(server.url());
  for (int room : {2, 3}) {
    user()->setRoomDownloaded(room, true);
    user()->setRoomVersion(room, 0);
  }
  ASSERT_EQ(user()->getUserId(), 0);

  LoadingScene* loading = launch();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(engine::Director::getInstance().getWinSize(), engine::Size(480.0f, 320.0f));
  EXPECT_EQ(GameApplication::get()->getFrameSize(), engine::Size(960.0f, 640.0f));
  EXPECT_EQ(user()->getLaunchTimes(), 1);
  ASSERT_TRUE(playToLobby()) << server.log();

  EXPECT_GT(user()->getUserId(), 0);
  EXPECT_EQ(user()->getGameDataVersion(), 1);
  const std::string resources = GameUtils::GameConfigs::baseResourcesPath();
  EXPECT_TRUE(fs::exists(resources + "common/data/marker.txt"));
  for (int room : {2, 3}) {
    EXPECT_EQ(user()->getRoomVersion(room), 1) << room;
    EXPECT_TRUE(fs::exists(resources + "rm00" + std::to_string(room) + "/data/theme.plist")) << room;
  }
  EXPECT_FALSE(fs::exists(engine::FileUtils::getInstance()->getWritablePath() + "gameRes001.zip"));
  EXPECT_TRUE(GameServerDispatcher::getInstance()->getDispatchUserDataQueue());
  EXPECT_EQ(GameUtils::FileDownloaderPool::getDefaultPool()->size(), 0u);
  // The lobby's offer to connect to the social network, once.
  ASSERT_NE(frontSystemPopup(), nullptr);
  EXPECT_EQ(frontSystemPopup()->getId(), SystemPopupLayer::kFacebookConnect);
  EXPECT_TRUE(user()->getFacebookConnectPopupShown());
}

// The time-limited offer the reference server announces: the loading scene fetches the real
// offer package the build packed, and the first show starts the offer with its countdown.
TEST_F(LoadingTest, AnnouncedOfferIsDownloadedAndShownWithItsRunningCountdown) {
  LumoraServerProcess server;
  const fs::path packed = fs::path(LUMORA_SERVER_BINARY).parent_path() / "packages" / "promo001.zip";
  ASSERT_TRUE(fs::is_regular_file(packed)) << packed;
  fs::copy_file(packed, fs::path(server.folder()) / "promo001.zip");
  ASSERT_TRUE(server.start()) << server.log();
  useServer(server.url());
  PromotionHelper::destroyInstance();
  user()->clearPromotion();
  user()->setPromotionPurchased(false);
  ASSERT_FALSE(fs::exists(PromotionHelper::packageDirectory(1)));

  ASSERT_NE(launch(), nullptr);
  ASSERT_TRUE(playToLobby()) << server.log();
  const std::int64_t now = engine::Clock::now();
  EXPECT_TRUE(fs::is_regular_file(PromotionHelper::packageDirectory(1) + "/data/layout.plist"));
  EXPECT_TRUE(fs::is_regular_file(PromotionHelper::packageDirectory(1) + "/images/promoPopupBg.png"));
  EXPECT_FALSE(fs::exists(engine::FileUtils::getInstance()->getWritablePath() + "promo001.zip"));
  EXPECT_EQ(user()->getPromotionActiveVersion(), 1);
  EXPECT_EQ(user()->getPromotionActiveProductId(), "lumora.promo.001");
  EXPECT_EQ(user()->getPromotionActiveDuration(), 86400);
  EXPECT_NEAR(static_cast<double>(user()->getPromotionStandbyEndTime()), static_cast<double>(now + 3600), 30.0);

  PromotionHelper::getInstance()->showPromotion();
  EXPECT_EQ(user()->getPromotionActiveEndTime(), engine::Clock::now() + 86400) << "the first show starts the offer";
  PromotionPopupLayer* popup = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    for (const auto& child : runningLobby()->getChildren())
      if (auto* p = dynamic_cast<PromotionPopupLayer*>(child.get())) popup = p;
    return popup != nullptr && !popup->getDescription2()->getString().empty();
  }));
  auto shown = [&] {
    return "ENDS IN " + PromotionPopupLayer::timeText(user()->getPromotionActiveEndTime() -
                                                     static_cast<int>(engine::Clock::now()));
  };
  EXPECT_EQ(popup->getDescription2()->getString().substr(0, 14), "ENDS IN 23:59:");
  advance(2.0);
  tick(1.0f);
  EXPECT_EQ(popup->getDescription2()->getString(), shown()) << "the countdown runs";
}

// A bought unlock and upgrade in the lobby go to the reference server as room records, once.
TEST_F(LoadingTest, LobbyPurchasesReachTheServerOnce) {
  LumoraServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  useServer(server.url());
  launch();
  ASSERT_TRUE(playToLobby()) << server.log();
  LobbyScene* lobby = runningLobby();
  user()->setRoomStatus(1, "ROOM__UPGRADEABLE");
  lobby->showGameRoomUnlockPopup(lobby->getGameRoomMenu(3)->getRoomInfo());
  lobby->unlockRoom();
  lobby->showGameRoomUpgradePopup(lobby->getGameRoomMenu(1)->getRoomInfo());
  lobby->upgradeRoom();
  ASSERT_TRUE(pumpUntil([] { return UserDataQueue::getInstance()->count() == 0; })) << server.log();
  const Json::Value player = server.player(user()->getUserId());
  int unlocks = 0, upgrades = 0;
  for (const Json::Value& e : player["roomEvents"]) {
    if (e["roomId"].asInt() == 3 && e["action"].asString() == "ROOM__UNLOCK_BY_IAP") ++unlocks;
    if (e["roomId"].asInt() == 1 && e["action"].asString() == "ROOM__UPGRADE_BY_IAP") ++upgrades;
  }
  EXPECT_EQ(unlocks, 1) << player.toStyledString();
  EXPECT_EQ(upgrades, 1) << player.toStyledString();
  EXPECT_EQ(user()->getRoomLevel(1), 1);
  EXPECT_EQ(user()->getRoomStatus(3), "ROOM__ACTIVE");
}

TEST_F(LoadingTest, WithoutAConnectionTheLobbyOpensFromStoredDataThroughPopupFour) {
  LoopbackServer peer;
  useServer(peer.url());
  connection = {false, false};
  user()->setTotalCoin(1234.0);
  launch();
  tick(0.1f);
  ASSERT_NE(frontSystemPopup(), nullptr);
  EXPECT_EQ(frontSystemPopup()->getId(), SystemPopupLayer::kNoConnection);
  EXPECT_EQ(frontSystemPopup()->getCloseButton(), nullptr);
  advance(20.0);  // no time-out runs: the game server was asked nothing
  for (const LoopbackServer::Request& request : peer.requests())
    EXPECT_EQ(request.path.rfind("/r/", 0), 0u) << request.path;  // only the cross-sell service's own
  ASSERT_TRUE(touch_.tapNode(frontSystemPopup()->getActionButton()));
  tick();
  ASSERT_NE(runningLobby(), nullptr);
  EXPECT_EQ(user()->getTotalCoin(), 1234.0);
  EXPECT_FALSE(GameServerDispatcher::getInstance()->getDispatchUserDataQueue());
}

TEST_F(LoadingTest, SilentServerFillsTheBarAfterFifteenSeconds) {
  LoopbackServer peer;
  peer.hold(true);
  useServer(peer.url());
  const double started = engine::Director::getInstance().getTotalTime();
  LoadingScene* loading = launch();
  ASSERT_NE(loading, nullptr);
  engine::RefPtr<LoadingScene> keep(loading);
  // The login is on its way (in wall time) before much game time passes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (peer.requestCount() == 0 && std::chrono::steady_clock::now() < deadline) {
    tick(0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_GT(peer.requestCount(), 0u);
  while (engine::Director::getInstance().getTotalTime() - started < 14.8) advance(0.1);
  EXPECT_EQ(engine::Director::getInstance().getRunningScene(), loading);
  EXPECT_LT(loading->getProgress().getTarget(), 1.0);
  advance(0.5);
  EXPECT_DOUBLE_EQ(loading->getProgress().getTarget(), 100.0);
  advance(1.0);  // 2 points a frame
  EXPECT_NE(runningLobby(), nullptr);
  peer.hold(false);
}

TEST_F(LoadingTest, NewerRequiredVersionBlocksTheGame) {
  LoopbackServer peer;
  peer.setHandler([](const LoopbackServer::Request& request) {
    LoopbackServer::Answer answer;
    if (request.body.find("USER__LOGIN") != std::string::npos)
      answer.body = R"({"result":"OK","data":{"userId":7,"forceUpdate":"1.10",)"
                    R"("gameRes":{"version":0,"minVersion":0,"downloadLink":""},)"
                    R"("profile":{"userId":7,"coin":500000,"experience":0,"roomList":[{"roomId":1,"version":0}]}}})";
    else if (request.body.find("USER__SIGNUP") != std::string::npos)
      answer.body = R"({"result":"OK","data":{"userId":7}})";
    return answer;
  });
  useServer(peer.url());
  LoadingScene* loading = launch();
  ASSERT_TRUE(pumpUntil([&] { return loading->isBlocked(); }));
  ASSERT_NE(frontSystemPopup(), nullptr);
  EXPECT_EQ(frontSystemPopup()->getTitleLabel()->getString(), "Game Update");
  EXPECT_NE(frontSystemPopup()->getDescriptionLabel()->getString().find("is now available"), std::string::npos);
  EXPECT_EQ(frontSystemPopup()->getCloseButton(), nullptr);
  ASSERT_TRUE(touch_.tapNode(frontSystemPopup()->getActionButton()));  // opens the store page; stays
  advance(30.0);
  EXPECT_EQ(engine::Director::getInstance().getRunningScene(), loading);
  EXPECT_TRUE(frontSystemPopup() != nullptr && frontSystemPopup()->isVisible());
}

// The common package's link answers 404: the wait ends, the lobby opens with the previous
// content, and the announced version is not stored, so the next launch tries again.
TEST_F(LoadingTest, FailedPackageDownloadStillReachesTheLobbyAndKeepsThePreviousContent) {
  LoopbackServer peer;
  peer.setHandler([&peer](const LoopbackServer::Request& request) {
    LoopbackServer::Answer answer;
    if (request.body.find("USER__LOGIN") != std::string::npos)
      answer.body = R"({"result":"OK","data":{"userId":7,"forceUpdate":"",)"
                    R"("gameRes":{"version":5,"minVersion":0,"downloadLink":")" +
                    peer.url() + R"(/content/gameRes005.zip"},)"
                    R"("profile":{"userId":7,"coin":500000,"experience":0,"roomList":[{"roomId":1,"version":0}]}}})";
    else if (request.method == "GET") {
      answer.status = 404;
      answer.body = "missing";
    }
    return answer;
  });
  useServer(peer.url());
  user()->setGameDataVersion(4);
  launch();
  ASSERT_TRUE(playToLobby());
  EXPECT_EQ(user()->getGameDataVersion(), 4);
  EXPECT_FALSE(fs::exists(GameUtils::GameConfigs::baseResourcesPath() + "configs"));
  EXPECT_EQ(GameUtils::FileDownloaderPool::getDefaultPool()->size(), 0u);
}

TEST_F(LoadingTest, BackgroundPausesAndBacksTheProfileUpForegroundResumes) {
  connection = {false, false};
  launch();
  GameApplication* app = GameApplication::get();
  ASSERT_NE(app, nullptr);
  user()->setTotalCoin(4321.0);
  app->applicationDidEnterBackground();
  EXPECT_TRUE(engine::Director::getInstance().isPaused());
  EXPECT_TRUE(fs::exists(sandbox_.storePath() + ".bak"));
  app->applicationWillEnterForeground();
  EXPECT_FALSE(engine::Director::getInstance().isPaused());
  // A second surface only restores the drawing; the loading scene stays the one of this launch.
  engine::Scene* before = engine::Director::getInstance().getRunningScene();
  EXPECT_TRUE(GameApplication::surfaceCreated(960, 640));
  EXPECT_EQ(engine::Director::getInstance().getRunningScene(), before);
}
