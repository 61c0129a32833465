// Costs of the game-server client on the main thread: the offline record a spin appends
// (staged in the profile, flushed with it and moved into queue.db in one committed
// transaction), a record's trip through the queue (fetch, lock, delete), and building a
// request (envelope, styled text, queueing).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Classes/model/data/PendingRound.h"
#include "Classes/model/data/ProfileTransaction.h"
#include "Classes/model/data/UserData.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/GameServerDispatcher.h"
#include "Classes/network/GameServerHelper.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "libs/GameUtils/include/GameSave.h"

namespace {

std::string makeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

void useTempQueue() {
  static const std::string dir = makeTempDir();
  UserDataQueue::clean();
  for (const char* file : {"/queue.db", "/queue.db-wal", "/queue.db-shm", "/keyvalue.plist"})
    std::filesystem::remove(dir + file);
  engine::FileUtils::getInstance()->setWritablePath(dir + "/");
  engine::FileUtils::getInstance()->setSearchPaths({std::string(LUMORA_SOURCE_DIR) + "/content/"});
  engine::UserDefault::getInstance()->setFilePath(dir + "/keyvalue.plist");
}

void BM_QueueInsertProfileRecord(benchmark::State& state) {
  useTempQueue();
  UserDataQueue* queue = UserDataQueue::getInstance();
  for (auto _ : state) benchmark::DoNotOptimize(queue->insertProfile(3, 1250.0f, -30.0f, 30.0f));
  state.SetLabel(std::to_string(queue->count()) + " rows");
}
BENCHMARK(BM_QueueInsertProfileRecord)->Unit(benchmark::kMicrosecond);

// The profile writes and offline records of one spin, in the two steps the room makes them
// (the press: bet, experience, room experience, counters, their record and the outcome
// kept for recovery; the settlement: the pay-out, its record and the end of the pending
// round), for a logged-in player whose profile has `keys` keys.
void BM_SpinWriteSteps(benchmark::State& state) {
  useTempQueue();
  GameServerHelper::setLoginCheck([] { return true; });
  UserData* user = UserData::getInstance();
  GameUtils::GameSave* save = GameUtils::GameSave::getInstance();
  save->setAutoFlush(false);
  for (int i = 0; i < state.range(0) - 80; ++i) save->setIntegerF("USER__GAME_CENTER_ACHIEVEMENTS_h%d", i, i);
  save->setAutoFlush(true);
  save->flush();
  UserDataQueue::getInstance();
  PendingRound round;
  round.roomId = 1;
  round.lines = 30;
  round.coinsPerLine = 1;
  user->setTotalCoin(1e9);
  for (auto _ : state) {
    {
      ProfileTransaction press(ProfileTransaction::kKeepStaged);
      user->setSpinTimes(user->getSpinTimes() + 1);
      user->setLaunchGameSpinTimes(user->getLaunchGameSpinTimes() + 1);
      user->reduceTotalCoin(30);
      user->addExp(30);
      const double roomExp = user->increaseRoomExp(1, 30);
      GameServerHelper::getInstance()->profileUpdate(-30, 30, 1, roomExp);
      user->setHigherWinChanceSpinRemain(user->getHigherWinChanceSpinRemain() - 1);
      PendingRound::save(round);
      user->setAchievementCompleteCount("group4", user->getAchievementCompleteCount("group4") + 1);
    }
    {
      ProfileTransaction settle;
      PendingRound::clear();
      user->addTotalCoin(26, true);
      user->setAchievementCompleteCount("group23", user->getAchievementCompleteCount("group23") + 26);
    }
  }
  state.counters["records"] = static_cast<double>(UserDataQueue::getInstance()->count());
  GameServerHelper::setLoginCheck({});
  UserData::destory();
}
BENCHMARK(BM_SpinWriteSteps)->Arg(300)->Arg(5000)->ArgName("keys")->Unit(benchmark::kMicrosecond);

void BM_QueueFetchAndDelete(benchmark::State& state) {
  useTempQueue();
  UserDataQueue* queue = UserDataQueue::getInstance();
  for (auto _ : state) {
    state.PauseTiming();
    queue->insertProfile(3, 1250.0f, -30.0f, 30.0f);
    state.ResumeTiming();
    auto record = queue->getFromQueue();
    benchmark::DoNotOptimize(record.get());
    queue->deleteFromQueue();
  }
}
BENCHMARK(BM_QueueFetchAndDelete)->Unit(benchmark::kMicrosecond);

void BM_BuildAndQueueProfileUpdate(benchmark::State& state) {
  useTempQueue();
  GameServerHelper::setDeviceFactsSource([] {
    return GameServerHelper::DeviceFacts{"bench-device", "1.0.0", "13", "Bench"};
  });
  UserData::getInstance()->setUserId(42);
  GameServerHelper* helper = GameServerHelper::getInstance();
  GameServerDispatcher* dispatcher = GameServerDispatcher::getInstance();
  std::int64_t id = 1700000000000;
  for (auto _ : state) {
    helper->submitProfileUpdate(-30.0f, 30.0f, 3, 1250.0f, ++id);
    state.PauseTiming();
    // leave the request unsent: only building and queueing are measured
    dispatcher->cancelRequests(nullptr);
    GameServerDispatcher::destroyInstance();
    dispatcher = GameServerDispatcher::getInstance();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildAndQueueProfileUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
