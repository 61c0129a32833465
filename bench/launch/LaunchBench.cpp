// From GameApplication's launch to the lobby on screen, frame by frame (1/60 s of game time
// each), on the shipped content with a fresh profile. "Offline": the game server takes the
// connection but never answers, so the loading scene's 15-second time-out is the only wait.
// "Online": the reference server on loopback, nothing to download. The time reported is
// the main thread's CPU time (the work done), not the wall time spent waiting for answers;
// the counters give the frames played and the wall time.
//
// Measured on the development machine (one core, taskset, shared with other builds):
// offline 951 frames (the 15 s time-out, then the bar's 2 points a frame), 31 ms of work,
// 0.3 s of wall time without pacing; online 56 frames, 10 ms of work, 87 ms of wall time.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <string>
#include <thread>

#include "Classes/app/GameApplication.h"
#include "Classes/layers/OverlayLayer.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/GameServerDispatcher.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/platform/InternetUtils.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/scenes/LobbyScene.h"
#include "Classes/store/IAPHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ProductSettings.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/MessageSource.h"
#include "tests/Classes/model/ProfileSandbox.h"
#include "tests/Classes/network/LoopbackServer.h"
#include "tests/Classes/network/LumoraServerProcess.h"

namespace {

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void reset() {
  engine::HttpClient::getInstance()->cancelAll();
  GameApplication::destroy();
  engine::Director::getInstance().resetForTesting();
  OverlayLayer::cleanStack();
  SystemPopupLayer::clean();
  GameUtils::MessageSource::clean();
  GameUtils::GameResources::clean();
  engine::AudioEngine::destroyInstance();
  GameServerDispatcher::destroyInstance();
  UserDataQueue::clean();
  IAPHelper::getInstance()->init();
}

// One launch to the lobby; the main thread's CPU seconds, the frames and the wall seconds.
struct Run {
  double work = 0.0;
  int frames = 0;
  double wall = 0.0;
};

Run launchToLobby() {
  ProfileSandbox sandbox(std::string(LUMORA_SOURCE_DIR) + "/content");
  reset();
  engine::Clock::setNow(1'700'000'000);
  InternetUtils::setSource([] { return InternetUtils::State{true, true}; });
  GameServerHelper::setDeviceFactsSource([] { return GameServerHelper::DeviceFacts{"bench-device", "1.0", "12", "desk"}; });
  UserData* user = UserData::getInstance();
  user->setFacebookConnectPopupShow(true);
  // Everything installed is what the server announces: nothing to download.
  user->setGameDataVersion(1);
  for (int room = 1; room <= 8; ++room) user->setRoomVersion(room, 1);
  Run run;
  const auto wallStart = std::chrono::steady_clock::now();
  const double start = threadSeconds();
  GameApplication::surfaceCreated(960, 640);
  engine::Director& director = engine::Director::getInstance();
  while (dynamic_cast<LobbyScene*>(director.getRunningScene()) == nullptr && run.frames < 60 * 60) {
    engine::Clock::advanceMilliseconds(17);
    director.tick(1.0f / 60.0f);
    ++run.frames;
    // Answers come on the network thread in wall time; a short pause a frame lets them in
    // (it is not the main thread's work, so it is not counted).
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  director.tick(0.0f);  // the lobby's first frame
  run.work = threadSeconds() - start;
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  reset();
  InternetUtils::setSource({});
  GameServerHelper::setDeviceFactsSource({});
  return run;
}

void report(benchmark::State& state, const Run& last, double frames) {
  state.counters["frames"] = frames;
  state.counters["wall_ms"] = last.wall * 1000.0;
}

void BM_LaunchToLobbyOffline(benchmark::State& state) {
  LoopbackServer silent;
  silent.hold(true);
  engine::ProductSettings::getInstance()->reloadForTesting("");
  engine::ProductSettings::getInstance()->registerDefault("serverUrl", engine::Value(silent.url()));
  Run last;
  for (auto _ : state) {
    last = launchToLobby();
    state.SetIterationTime(last.work);
  }
  report(state, last, last.frames);
  silent.hold(false);
}

void BM_LaunchToLobbyOnline(benchmark::State& state) {
  LumoraServerProcess server;
  if (!server.start()) {
    state.SkipWithError("the reference server did not start");
    return;
  }
  engine::ProductSettings::getInstance()->reloadForTesting("");
  engine::ProductSettings::getInstance()->registerDefault("serverUrl", engine::Value(server.url()));
  Run last;
  for (auto _ : state) {
    last = launchToLobby();
    state.SetIterationTime(last.work);
  }
  report(state, last, last.frames);
}

}  // namespace

BENCHMARK(BM_LaunchToLobbyOffline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LaunchToLobbyOnline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
