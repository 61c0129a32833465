// Costs of the look-ups screens make while they build: descriptors by name from the
// shipped layout and room 1 theme (no parsing after the first load), animations from the
// cache and built from scratch, checked message formatting against plain snprintf, and a
// number layer redraw.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/AnimationCache.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/MessageSource.h"
#include "libs/GameUtils/include/NumberLayer.h"
#include "libs/GameUtils/include/SafeFormat.h"

using namespace GameUtils;

namespace {

// The shipped content as the resource directory, a throw-away writable directory.
struct Setup {
  Setup() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-resources-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    engine::FileUtils::getInstance()->setWritablePath(dir + "/");
    engine::FileUtils::getInstance()->setSearchPaths({std::string(LUMORA_SOURCE_DIR) + "/content/"});
    engine::UserDefault::getInstance()->setFilePath(dir + "/keyvalue.plist");
  }
  ~Setup() { std::filesystem::remove_all(dir); }
  std::string dir;
};

Setup& setup() {
  static Setup s;
  return s;
}

void BM_ImageResourceByName(benchmark::State& state) {
  setup();
  engine::RefPtr<GameResources> layout = GameResources::getInstance(true);
  for (auto _ : state) benchmark::DoNotOptimize(layout->getImageResource("btnSpin"));
}
BENCHMARK(BM_ImageResourceByName);

void BM_LabelResourceByName(benchmark::State& state) {
  setup();
  engine::RefPtr<GameResources> layout = GameResources::getInstance(true);
  for (auto _ : state) benchmark::DoNotOptimize(layout->getLabelResource("lblLastWin"));
}
BENCHMARK(BM_LabelResourceByName);

// A room screen asks for its 19 symbols once per reel strip build.
void BM_SymbolLookUp(benchmark::State& state) {
  setup();
  engine::RefPtr<GameResources> theme = GameResources::getInstance(1);
  int id = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(theme->getSymbol(id % 19 + 1));
    ++id;
  }
}
BENCHMARK(BM_SymbolLookUp);

void BM_SheetAnimationCached(benchmark::State& state) {
  setup();
  auto spec = GameResources::getInstance(1)->getAnimateImageResource(GameResources::getInstance(1)->getSymbol(11));
  spec->getAnimate();
  for (auto _ : state) benchmark::DoNotOptimize(spec->getAnimate());
}
BENCHMARK(BM_SheetAnimationCached);

// Built from scratch each time (pictures stay in the texture cache).
void BM_MultiFileAnimationBuilt(benchmark::State& state) {
  setup();
  auto spec = GameResources::getInstance(true)->getAnimateImageResource("loadingAnimation");
  for (auto _ : state) {
    engine::AnimationCache::getInstance()->removeAllAnimations();
    benchmark::DoNotOptimize(spec->getAnimate());
  }
}
BENCHMARK(BM_MultiFileAnimationBuilt);

void BM_MessageReplacedChecked(benchmark::State& state) {
  setup();
  engine::RefPtr<MessageSource> messages = MessageSource::getInstance();
  for (auto _ : state)
    benchmark::DoNotOptimize(messages->getMessageReplaced("textPopupGiftReceive", "Ana", 120, "\n"));
}
BENCHMARK(BM_MessageReplacedChecked);

// The same text through snprintf alone: what the checking costs on top.
void BM_MessageReplacedPlainSnprintf(benchmark::State& state) {
  setup();
  const std::string text = MessageSource::getInstance()->getMessage("textPopupGiftReceive");
  for (auto _ : state) {
    char out[4096];
    std::snprintf(out, sizeof out, text.c_str(), "Ana", 120, "\n");
    benchmark::DoNotOptimize(std::string(out));
  }
}
BENCHMARK(BM_MessageReplacedPlainSnprintf);

void BM_NumberLayerRedraw(benchmark::State& state) {
  setup();
  auto layer = NumberLayer::create(GameResources::getInstance(true)->getImageResource("numberBigWin")->getImg(),
                                   "%.0f", 0);
  double n = 1234567;
  for (auto _ : state) {
    layer->setNumber(n);
    n += 1;
  }
}
BENCHMARK(BM_NumberLayerRedraw);

}  // namespace
