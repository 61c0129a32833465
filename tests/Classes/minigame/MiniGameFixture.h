#pragma once

#include <deque>
#include <filesystem>
#include <string>

#include "Classes/minigame/MiniGameScene.h"
#include "Classes/minigame/MiniGameIntroPopupLayer.h"
#include "Classes/minigame/MiniGameResultPopupLayer.h"
#include "tests/Classes/scenes_round/RoomFixture.h"

// The 48-bit generator answering scripted numbers, then 0, 1, 2, ... (so that the redraws of
// a reveal always end); the seed is recorded.
class ScriptedRand48 : public engine::Rand48Source {
 public:
  explicit ScriptedRand48(std::deque<long> numbers) : numbers_(std::move(numbers)) {}
  void seed(long value) override { seeded = value; }
  long next() override {
    if (numbers_.empty()) return after_++;
    const long n = numbers_.front();
    numbers_.pop_front();
    return n;
  }
  long seeded = -1;

 private:
  std::deque<long> numbers_;
  long after_ = 0;
};

// A room that hands over to its mini-game and gets it back: the room fixture, a mini-game
// configuration of the test's choosing for the room, and taps on the mini-game's items.
class MiniGameTest : public RoomTest {
 protected:
  // Writes `game` as the mini-game configuration of `room` (room 1 on the built-in search
  // path, other rooms where their package unpacks).
  void useMiniGame(const engine::ValueMap& game, int room = 1) {
    char path[64];
    std::snprintf(path, sizeof path, "rm%03d/data/miniGame.plist", room);
    const std::string base = room == 1 ? sandbox_.dir() + "/builtin/" : GameUtils::GameConfigs::baseResourcesPath();
    std::filesystem::create_directories(std::filesystem::path(base + path).parent_path());
    ASSERT_TRUE(engine::PropertyList::writeFile(engine::Value(game), base + path));
    if (room == 1)
      engine::FileUtils::getInstance()->setSearchPaths(
          {sandbox_.dir() + "/builtin/", std::string(LUMORA_SOURCE_DIR) + "/content/"});
    GameUtils::GameConfigs::clean();
  }

  // Every round the same chances; level 1 is what they leave.
  static engine::ValueMap game(int type, int rounds = 5) {
    engine::ValueMap g;
    g["gameType"] = type;
    for (int level = 1; level <= 6; ++level) g["resultLevel" + std::to_string(level) + "Score"] = 10 * level - 10;
    for (int round = 1; round <= rounds; ++round) {
      engine::ValueMap chances;
      chances["level2Result"] = 25;
      chances["level3Result"] = 30;
      chances["level4Result"] = 20;
      chances["level5Result"] = 10;
      chances["level6Result"] = 5;
      g["resultRound" + std::to_string(round)] = chances;
    }
    return g;
  }

  void script(std::deque<long> numbers) {
    rand48_ = std::make_shared<ScriptedRand48>(std::move(numbers));
    engine::Random::setRand48Source(rand48_);
  }

  static engine::Scene* running() { return engine::Director::getInstance().getRunningScene(); }
  static MiniGameScene* miniGame() { return dynamic_cast<MiniGameScene*>(running()); }
  static GameScene* room() { return dynamic_cast<GameScene*>(running()); }

  // Opens the mini-game the way the room does: a line of three mini-game symbols, then the
  // intro's start button.
  MiniGameScene* openFromSpin() {
    queueWindow(middleRun(SymbolId::MiniGame, 3));
    if (!tap("btnSpin")) return nullptr;
    finishSpin();
    advanceUntil([] { return dynamic_cast<MiniGameIntroPopupLayer*>(front()) != nullptr; }, 5.0f);
    if (!tapPopupButton("minigameBtnStart")) return nullptr;
    tick();
    scene_ = nullptr;  // the room is gone
    return miniGame();
  }
  // Opens the mini-game scene straight from a hand-over dictionary.
  template <typename Scene>
  MiniGameScene* openDirect(int room, int betCoins = 100, int lines = 10, int friends = 0) {
    engine::ValueMap p;
    p["gameRoomId"] = room;
    p["lobbySelection"] = 2;
    p["roomBetCoins"] = betCoins;
    p["roomBetLine"] = lines;
    p["friendCount"] = friends;
    engine::RefPtr<Scene> scene = Scene::create(p);
    if (!scene) return nullptr;
    engine::Director& director = engine::Director::getInstance();
    if (director.getRunningScene())
      director.replaceScene(scene);
    else
      director.runWithScene(scene);
    director.tick(0.0f);
    return scene.get();
  }

  // Ticks until the mini-game takes a pick (or has gone).
  bool waitForPicks(float limit = 10.0f) {
    advanceUntil([] { return !miniGame() || miniGame()->isAcceptingPicks(); }, limit);
    return miniGame() && miniGame()->isAcceptingPicks();
  }
  bool pick(int item) { return touch_.tapNode(miniGame() ? miniGame()->getItem(item) : nullptr); }
  // Picks `item` whenever a pick is wanted until the room is back; the picks made.
  int playUntilRoom(int item = 0, float limit = 120.0f) {
    int picks = 0;
    float waited = 0.0f;
    while (!room() && waited < limit) {
      if (miniGame() && miniGame()->isAcceptingPicks() && pick(item)) ++picks;
      tick();
      waited += kStep;
    }
    return picks;
  }

  std::shared_ptr<ScriptedRand48> rand48_;
};
