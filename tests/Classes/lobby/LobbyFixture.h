/*
 * Runs the real lobby inside a test, with process-wide state reset before and after so that tests
 * don't leak into each other. The constructor sets the clock, device facts, connection source and
 * lobby factory, and open() then puts a lobby on the director. Nothing moves by itself: tests play
 * frames with tick() or advance(), or use pumpUntil() when real threads must get on with their
 * work. Other helpers count queued records straight from the database and build room packages in
 * the sandbox.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <Poco/Zip/Compress.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "Classes/layers/OverlayLayer.h"
#include "Classes/lobby/GameRoomFrameLayer.h"
#include "Classes/lobby/GameRoomMenu.h"
#include "Classes/model/data/UserData.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/GameServerDispatcher.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/platform/InternetUtils.h"
#include "Classes/popups/SettingsPopupLayer.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/LobbyScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/PropertyList.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ProductSettings.h"
#include "engine/scene/Director.h"
#include "engine/touch/TouchInjector.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/MessageSource.h"
#include "libs/GameUtils/include/Utils/FileDownloaderPool.h"
#include "tests/Classes/model/ProfileSandbox.h"

// The lobby on the shipped content with a private profile, a fixed clock, the director
// ticked by hand and the connection state chosen by the test; a real lobby factory, so a
// room's cash-out comes back to a real lobby.
class LobbyTest : public ::testing::Test {
 protected:
  // In seconds; every test starts at this moment and advance() moves on from there.
  static constexpr std::int64_t kNow = 1'700'000'000;

  LobbyTest() : sandbox_(std::string(LUMORA_SOURCE_DIR) + "/content") {
    // Must come before the set-up below, since it clears the connection source, the device facts
    // and the lobby factory installed there.
    resetProcessState();
    engine::Director::getInstance().setDesignSize(engine::Size(480.0f, 320.0f));
    engine::Clock::setNow(kNow);
    engine::ProductSettings::getInstance()->reloadForTesting("");
    // Reads the field at each query, so a test can change `connection` at any time, before or
    // after a lobby is open.
    InternetUtils::setSource([this] { return connection; });
    GameServerHelper::setDeviceFactsSource([] { return GameServerHelper::DeviceFacts{"lobby-test", "1.0", "12", "desk"}; });
    LobbyScene::installFactory();
    UserData* user = UserData::getInstance();
    user->setFacebookConnectPopupShow(true);  // the connect offer is not what these tests look at
    user->setTotalCoin(5000.0);
  }
  ~LobbyTest() override {
    // The lobby is released before the singletons are reset. The reset also removes the source
    // that captured `this`, so it can't be called once the fixture is gone. sandbox_ is a member
    // and outlives this body.
    lobby_ = nullptr;
    resetProcessState();
  }

  static void resetProcessState() {
    // Requests are cancelled first, before the scenes and the dispatcher are torn down.
    engine::HttpClient::getInstance()->cancelAll();
    engine::Director::getInstance().resetForTesting();
    OverlayLayer::cleanStack();
    SystemPopupLayer::clean();
    SettingsPopupLayer::clean();
    GameUtils::MessageSource::clean();
    GameUtils::GameResources::clean();
    GameUtils::GameConfigs::clean();
    engine::AudioEngine::destroyInstance();
    KVScene::setLobbyFactory({});
    InternetUtils::setSource({});
    GameServerHelper::setDeviceFactsSource({});
    GameServerDispatcher::destroyInstance();
    UserDataQueue::clean();
    // Downloads live in the shared pool and not in a lobby, so one left over from an earlier test
    // would be picked up by the next lobby.
    for (int id = 1; id <= 8; ++id) GameUtils::FileDownloaderPool::getDefaultPool()->removeDownloader(LobbyScene::downloaderName(id));
  }

  static UserData* user() { return UserData::getInstance(); }

  // The shipped configuration with `edit` applied (see ProfileSandbox::useConfig).
  template <typename Edit>
  void useConfig(Edit edit) {
    sandbox_.useConfig(edit);
  }

  // Returns a raw pointer that lobby_ keeps alive until the next open() or the end of the test. If
  // creation fails, the test is marked failed and null comes back.
  LobbyScene* open(engine::ValueMap parameters = {}) {
    lobby_ = LobbyScene::create(parameters);
    EXPECT_TRUE(lobby_);
    if (!lobby_) return nullptr;
    engine::Director& director = engine::Director::getInstance();
    if (director.getRunningScene())
      director.replaceScene(lobby_);
    else
      director.runWithScene(lobby_);
    director.tick(0.0f);
    return lobby_.get();
  }

  // The running scene as a lobby (the one a room's cash-out made, say).
  static LobbyScene* runningLobby() {
    // Null while another scene or none is running, which lets pumpUntil() wait for the lobby to
    // appear.
    return dynamic_cast<LobbyScene*>(engine::Director::getInstance().getRunningScene());
  }

  // Ticks `seconds` of game time in frames of 1/60 s, the clock following.
  static void advance(double seconds) {
    // Rounds to the nearest frame: 0.1 s gives 6.5, cut to 6 frames, and 2 s gives 120.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the frame so that the frame sees the new time. It takes whole
      // milliseconds, 17 a frame, and so runs slightly ahead of game time: 60 frames are 1 s of
      // play but 1020 ms on the clock.
      engine::Clock::setNowMilliseconds(engine::Clock::nowMilliseconds() + 17);
      engine::Director::getInstance().tick(1.0f / 60.0f);
    }
  }
  static void tick(float dt = 0.0f) { engine::Director::getInstance().tick(dt); }

  // Ticks (with a little wall time for the download and network threads) until `done`;
  // false after 15 s of waiting.
  static bool pumpUntil(const std::function<bool()>& done) {
    // Wall time, because engine::Clock moves only when a test moves it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Tested before the deadline, so a condition that already holds returns true without playing a
    // frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      advance(0.1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Null when no popup is in front and also when the front one is of another class.
  static SystemPopupLayer* frontSystemPopup() { return dynamic_cast<SystemPopupLayer*>(OverlayLayer::getFrontPopup()); }

  // Queued room records of `action` for the room.
  long long queued(int roomId, const std::string& action) const {
    sqlite3* db = nullptr;
    // Stays -1 if the database can't be opened or queried, so a failure differs from an empty
    // queue, which gives 0.
    long long n = -1;
    if (sqlite3_open_v2(UserDataQueue::getInstance()->getDatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM queue WHERE room_id = ? AND room_action = ?", -1, &st,
                             nullptr) == SQLITE_OK) {
        sqlite3_bind_int(st, 1, roomId);
        sqlite3_bind_text(st, 2, action.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
      }
      // Must precede the close, as SQLite refuses to close a connection with an open statement.
      // Finalizing null, after a failed prepare, does nothing.
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
  }

  // A real room package: rmNNN/data/theme.plist and a picture, zipped.
  std::string makeRoomPackage(int roomId) const {
    // Room 2 gives "rm002".
    char folder[16];
    std::snprintf(folder, sizeof folder, "rm%03d", roomId);
    const std::filesystem::path src = std::filesystem::path(sandbox_.dir()) / "pkg" / folder;
    std::filesystem::create_directories(src / "data");
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the folder is zipped.
    std::ofstream(src / "data" / "theme.plist") << "<plist version=\"1.0\"><dict/></plist>";
    std::ofstream(src / "data" / "message.plist") << "<plist version=\"1.0\"><dict/></plist>";
    const std::string zip = sandbox_.dir() + "/" + folder + ".zip";
    std::ofstream out(zip, std::ios::binary);
    Poco::Zip::Compress compress(out, true);
    // The prefix puts every entry under the room's folder, for example rm002/data/theme.plist,
    // where the tests look for it after unpacking.
    compress.addRecursive(Poco::Path(src.string() + "/"), Poco::Zip::ZipCommon::CL_NORMAL, false,
                          Poco::Path(std::string(folder) + "/"));
    compress.close();
    // Closed before reading back; otherwise buffered bytes could be missing from the returned
    // package.
    out.close();
    std::ifstream in(zip, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Connected, then on Wi-Fi: {true, false} brings the extra question before a download, {false,
  // false} is offline.
  InternetUtils::State connection{true, true};
  ProfileSandbox sandbox_;
  engine::RefPtr<LobbyScene> lobby_;
  engine::TouchInjector touch_;
};
