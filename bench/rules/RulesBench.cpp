// Payline evaluation speed: one 30-line window through GameLogic::createGameResult (the
// game's path, with the room's jackpot state read from the profile, and the tools' path
// with a fixed state), and the pure evaluator alone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/GameLogic.h"
#include "Classes/Line.h"
#include "Classes/logic/PaylineEvaluator.h"
#include "Classes/model/data/UserData.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "libs/GameUtils/include/GameConfigs.h"

namespace {

const std::string kConfig = std::string(LUMORA_SOURCE_DIR) + "/content/configs/default.plist";

// Windows drawn with symbol frequencies close to the game's (mostly regular symbols, some
// wilds and specials), from a fixed seed so runs compare.
std::vector<ReelWindow> windows() {
  static const int kIds[] = {9, 9, 10, 8, 2, 3, 11, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18, 19, 19, 19};
  std::vector<ReelWindow> out(1024);
  std::uint32_t x = 2463534242u;
  for (ReelWindow& w : out)
    for (auto& row : w)
      for (int& cell : row) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        cell = kIds[x % (sizeof kIds / sizeof kIds[0])];
      }
  return out;
}

std::vector<engine::RefPtr<Line>> thirtyLines() {
  std::vector<engine::RefPtr<Line>> lines;
  for (int id = 1; id <= 30; ++id) lines.push_back(Line::create(id));
  return lines;
}

void BM_CreateGameResult_FixedJackpotState(benchmark::State& state) {
  engine::RefPtr<GameLogic> logic = GameLogic::create(1, GameUtils::GameConfigs::createWithFile(kConfig), false);
  const auto lines = thirtyLines();
  const auto w = windows();
  std::size_t i = 0;
  for (auto _ : state) {
    engine::RefPtr<GameResult> r = logic->createGameResult(lines, w[i++ & 1023]);
    benchmark::DoNotOptimize(r.get());
  }
}
BENCHMARK(BM_CreateGameResult_FixedJackpotState);

void BM_CreateGameResult_Profile(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
  dir = mkdtemp(dir.data());
  engine::FileUtils::getInstance()->setWritablePath(dir + "/");
  engine::FileUtils::getInstance()->setSearchPaths({std::string(LUMORA_SOURCE_DIR) + "/content/"});
  engine::UserDefault::getInstance()->setFilePath(dir + "/keyvalue.plist");
  UserData::getInstance();
  const auto lines = thirtyLines();
  const auto w = windows();
  std::size_t i = 0;
  // As the spin controller does: a new GameLogic per spin.
  for (auto _ : state) {
    engine::RefPtr<GameResult> r = GameLogic::create(1)->createGameResult(lines, w[i++ & 1023]);
    benchmark::DoNotOptimize(r.get());
  }
  UserData::destory();
  GameUtils::GameConfigs::clean();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CreateGameResult_Profile);

void BM_PaylineEvaluator(benchmark::State& state) {
  const PayTable& table = GameUtils::GameConfigs::createWithFile(kConfig)->getPayTable();
  std::vector<LineState> lines(30);
  std::vector<LineState*> ptrs;
  for (int i = 0; i < 30; ++i) {
    lines[i].lineId = i + 1;
    ptrs.push_back(&lines[i]);
  }
  const auto w = windows();
  SpinOutcome out;
  std::size_t i = 0;
  for (auto _ : state) {
    PaylineEvaluator::evaluate(ptrs.data(), ptrs.size(), w[i++ & 1023], table, false, out);
    benchmark::DoNotOptimize(out.payout);
  }
}
BENCHMARK(BM_PaylineEvaluator);

}  // namespace
