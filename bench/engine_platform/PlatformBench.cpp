// Costs the game pays on the main thread: one profile write (set + flush of the whole
// store, which every profile setter does) and loading a configuration-sized property list.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/base/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

std::string makeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

// A store shaped like a player profile: `keys` keys of ints, reals, flags and short texts
// (about 300 for a new player; thousands once the history of many rooms and achievements
// has grown it).
void fillStore(engine::UserDefault* store, int keys) {
  for (int i = 0; i < keys; ++i) {
    const std::string key = "ROOM__" + std::to_string(i / 10 + 1) + "_KEY_" + std::to_string(i);
    switch (i % 4) {
      case 0: store->setIntegerForKey(key, i * 1000); break;
      case 1: store->setFloatForKey(key, 1234.5f + static_cast<float>(i)); break;
      case 2: store->setBoolForKey(key, i % 3 == 0); break;
      default: store->setStringForKey(key, "ROOM__ACTIVE");
    }
  }
}

void BM_UserDefaultSetAndFlush(benchmark::State& state) {
  const std::string dir = makeTempDir();
  auto* store = engine::UserDefault::getInstance();
  store->setFilePath(dir + "/store.plist");
  fillStore(store, static_cast<int>(state.range(0)));
  store->flush();
  // as a later start finds it: every value read back from the file
  store->purge();
  store->getIntegerForKey("ROOM__1_KEY_0");
  const bool durable = state.range(1) != 0;
  float coins = 0;
  for (auto _ : state) {
    coins += 25.0f;
    store->setFloatForKey("USER__TOTAL_COIN", coins);
    benchmark::DoNotOptimize(store->flush(durable));
  }
  store->setFilePath("");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_UserDefaultSetAndFlush)
    ->ArgsProduct({{300, 5000}, {0, 1}})
    ->ArgNames({"keys", "durable"})
    ->Unit(benchmark::kMicrosecond);

// About 100 KB of XML: a configuration with nested tables of numbers and texts.
std::string makeConfigXml() {
  engine::ValueMap root;
  engine::ValueVector levels;
  for (int i = 0; i < 500; ++i) levels.push_back(engine::Value(i * 1500));
  root["levelTotalExp"] = engine::Value(levels);
  engine::ValueVector rooms;
  for (int r = 0; r < 90; ++r) {
    engine::ValueMap room;
    room["roomId"] = engine::Value(r + 1);
    room["name"] = engine::Value("Room number " + std::to_string(r + 1));
    room["levelRequired"] = engine::Value(r * 3);
    room["isDownloadNeeded"] = engine::Value(r > 2);
    engine::ValueVector weights;
    for (int s = 0; s < 30; ++s) weights.push_back(engine::Value(0.125 * (s + r)));
    room["symbolWeights"] = engine::Value(weights);
    rooms.push_back(engine::Value(room));
  }
  root["gameRooms"] = engine::Value(rooms);
  return engine::PropertyList::toXml(engine::Value(root));
}

void BM_PropertyListLoad100KB(benchmark::State& state) {
  const std::string dir = makeTempDir();
  const std::string path = dir + "/config.plist";
  const std::string xml = makeConfigXml();
  engine::FileUtils::getInstance()->writeStringToFile(xml, path);
  for (auto _ : state) {
    auto v = engine::PropertyList::loadFile(path);
    benchmark::DoNotOptimize(v);
  }
  state.counters["bytes"] = static_cast<double>(xml.size());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PropertyListLoad100KB)->Unit(benchmark::kMillisecond);

}  // namespace
