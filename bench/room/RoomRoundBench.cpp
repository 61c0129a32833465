// One spin round of the room scene on the shipped configuration: the press, the reels'
// 4.0 s under the director's clock (80 ticks of 50 ms) and the evaluation with its
// pay-out. Every profile write flushes the key-value store, as in the game, so the figure
// includes the flushes a round makes; a losing and a paying round are measured.
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/layers/OverlayLayer.h"
#include "Classes/logic/SymbolId.h"
#include "Classes/logic/generation/SeededSource.h"
#include "Classes/model/data/UserData.h"
#include "Classes/scenes/GameScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameResources.h"
#include "tests/Classes/model/ProfileSandbox.h"

namespace {

ReelWindow window(bool paying) {
  ReelWindow w{};
  for (auto& row : w)
    for (int reel = 0; reel < kWindowReels; ++reel) row[reel] = SymbolId::FirstRegular + reel;
  if (paying)
    for (int reel = 0; reel < 3; ++reel) w[1][reel] = 16;  // clover x3 on line 1
  return w;
}

void roomRound(benchmark::State& state, bool paying) {
  ProfileSandbox sandbox(std::string(LUMORA_SOURCE_DIR) + "/content");
  engine::Director::getInstance().resetForTesting();
  engine::AudioEngine::destroyInstance();
  engine::Clock::setNow(1'700'000'000);
  UserData* user = UserData::getInstance();
  user->setIsGrantedBonusFirstEntrance(1, true);
  user->setHasNewbieBonus(false);
  engine::ValueMap parameters;
  parameters["gameRoomId"] = 1;
  engine::RefPtr<GameScene> room = GameScene::create(parameters);
  SeededSource reels(1, 2);
  room->getFrame()->setUniformSource(reels);
  const ReelWindow shown = window(paying);
  room->setWindowOverride([&shown](ReelWindow& w) { w = shown; });
  engine::Director::getInstance().runWithScene(room);
  engine::Director::getInstance().tick(0.0f);

  for (auto _ : state) {
    user->setTotalCoin(100000.0f);
    room->spin();
    while (room->getIsSpinning()) engine::Director::getInstance().tick(0.05f);
    benchmark::DoNotOptimize(room->getlastWin());
  }
  state.counters["lastWin"] = room->getlastWin();
  room = nullptr;
  engine::Director::getInstance().resetForTesting();
  OverlayLayer::cleanStack();
  GameUtils::GameResources::clean();
}

void BM_RoomRoundLosing(benchmark::State& state) { roomRound(state, false); }
void BM_RoomRoundPaying(benchmark::State& state) { roomRound(state, true); }

BENCHMARK(BM_RoomRoundLosing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomRoundPaying)->Unit(benchmark::kMillisecond);

}  // namespace
