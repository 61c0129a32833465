// Costs of the game-server client on the main thread: the offline record a spin appends to
// queue.db (one connection and one committed insert), a record's trip through the queue
// (fetch, lock, delete), and building a request (envelope, styled text, queueing).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Classes/model/data/UserData.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/GameServerDispatcher.h"
#include "Classes/network/GameServerHelper.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

std::string makeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

void useTempQueue() {
  static const std::string dir = makeTempDir();
  std::filesystem::remove(dir + "/queue.db");
  engine::FileUtils::getInstance()->setWritablePath(dir + "/");
  engine::FileUtils::getInstance()->setSearchPaths({std::string(LUMORA_SOURCE_DIR) + "/content/"});
  engine::UserDefault::getInstance()->setFilePath(dir + "/keyvalue.plist");
  UserDataQueue::clean();
}

void BM_QueueInsertProfileRecord(benchmark::State& state) {
  useTempQueue();
  UserDataQueue* queue = UserDataQueue::getInstance();
  for (auto _ : state) benchmark::DoNotOptimize(queue->insertProfile(3, 1250.0f, -30.0f, 30.0f));
  state.SetLabel(std::to_string(queue->count()) + " rows");
}
BENCHMARK(BM_QueueInsertProfileRecord)->Unit(benchmark::kMicrosecond);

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
