// One spin round of the room scene on the shipped configuration: the press, the reels'
// 4.0 s under the director's clock (80 ticks of 50 ms) and the evaluation with its
// pay-out. Every profile write flushes the key-value store, as in the game, so the figure
// includes the flushes a round makes; a losing and a paying round are measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "Classes/layers/OverlayLayer.h"
#include "Classes/logic/SymbolId.h"
#include "Classes/logic/generation/SeededSource.h"
#include "Classes/model/data/UserData.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/scenes/GameScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/GameSave.h"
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

// Keys in the store's file.
int storeKeys() {
  engine::UserDefault::getInstance()->flush();
  std::ifstream in(engine::UserDefault::getInstance()->getFilePath());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int keys = 0;
  for (std::size_t at = text.find("<key>"); at != std::string::npos; at = text.find("<key>", at + 1)) ++keys;
  return keys;
}

// The main thread's cost of one spin's profile writes and offline records, as a player
// logged in to the social network makes them (so each coin change has its record) with a
// profile of `keys` keys: the press (bet, experience, room experience, their record, the
// outcome kept for recovery) and the frame that settles the round (pay-out, its record,
// the end of the pending round). The animation frames in between are not counted.
void BM_SpinProfileWrites(benchmark::State& state) {
  ProfileSandbox sandbox(std::string(LUMORA_SOURCE_DIR) + "/content");
  engine::Director::getInstance().resetForTesting();
  engine::AudioEngine::destroyInstance();
  engine::Clock::setNow(1'700'000'000);
  GameServerHelper::setLoginCheck([] { return true; });
  UserData* user = UserData::getInstance();
  user->setIsGrantedBonusFirstEntrance(1, true);
  user->setHasNewbieBonus(false);
  // a player's history (achievement counters, room and popup keys) up to `keys` keys
  GameUtils::GameSave* save = GameUtils::GameSave::getInstance();
  save->setAutoFlush(false);
  for (int i = storeKeys(); i < state.range(0); ++i) save->setIntegerF("USER__GAME_CENTER_ACHIEVEMENTS_h%d", i, i);
  save->setAutoFlush(true);
  save->flush();
  engine::ValueMap parameters;
  parameters["gameRoomId"] = 1;
  engine::RefPtr<GameScene> room = GameScene::create(parameters);
  SeededSource reels(1, 2);
  room->getFrame()->setUniformSource(reels);
  const ReelWindow shown = window(true);
  room->setWindowOverride([&shown](ReelWindow& w) { w = shown; });
  engine::Director::getInstance().runWithScene(room);
  engine::Director::getInstance().tick(0.0f);

  using Clock = std::chrono::steady_clock;
  long spins = 0;
  for (auto _ : state) {
    user->setTotalCoin(100000.0);
    const Clock::time_point pressed = Clock::now();
    room->spin();
    Clock::duration spent = Clock::now() - pressed;
    while (room->getIsSpinning()) {
      const Clock::time_point frame = Clock::now();
      engine::Director::getInstance().tick(0.05f);
      if (!room->getIsSpinning()) spent += Clock::now() - frame;
    }
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
    // the popups of the outcome (level-ups and the like) would hold the next press
    for (int i = 0; i < 20 && OverlayLayer::getPopupCount() > 0; ++i) OverlayLayer::getFrontPopup()->hide(true);
    ++spins;
  }
  state.counters["spins"] = static_cast<double>(spins);
  state.counters["keys"] = storeKeys();
  state.counters["records"] = static_cast<double>(UserDataQueue::getInstance()->count());
  room = nullptr;
  GameServerHelper::setLoginCheck({});
  engine::Director::getInstance().resetForTesting();
  OverlayLayer::cleanStack();
  GameUtils::GameResources::clean();
}
BENCHMARK(BM_SpinProfileWrites)->Arg(300)->Arg(5000)->ArgName("keys")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RoomRoundLosing(benchmark::State& state) { roomRound(state, false); }
void BM_RoomRoundPaying(benchmark::State& state) { roomRound(state, true); }

BENCHMARK(BM_RoomRoundLosing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomRoundPaying)->Unit(benchmark::kMillisecond);

}  // namespace
