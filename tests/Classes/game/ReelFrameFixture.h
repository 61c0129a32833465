/*
 * Lets a test run the reel frame without the real room. The fixture creates a frame with fixed
 * settings, puts it in a running scene and gives it an owner whose answers the test sets through
 * plain fields. When the reels have stopped, the frame calls the owner back, which keeps the grid,
 * the time and the number of calls.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Classes/game/GameFrameLayer.h"
#include "Classes/model/data/UserData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Random.h"
#include "engine/platform/ScriptedRandomSource.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/Classes/model/ProfileSandbox.h"

// A minimal room for the reel frame: a scene holding it, an owner that records what the
// frame hands over, a private profile, and the shipped configuration's reel settings.
class RecordingOwner : public GameFrameLayerOwner {
 public:
  int betLines = 1;
  double betCoinTotal = 10.0;
  bool won = false;
  bool roomRunning = false;
  int spinDoneCalls = 0;
  double spinDoneAt = -1.0;
  SymbolGrid grid{};

  int getBetLines() override { return betLines; }
  double getBetCoinTotal() override { return betCoinTotal; }
  bool getIsWon() override { return won; }
  bool isRoomSceneRunning() override { return roomRunning; }
  void spinDone(const SymbolGrid& g) override {
    ++spinDoneCalls;
    spinDoneAt = engine::Director::getInstance().getTotalTime();
    // The grid holds plain symbol pointers, which are good only while the frame keeps those
    // strips.
    grid = g;
  }
};

class ReelFrameTest : public ::testing::Test {
 protected:
  ReelFrameTest() : sandbox_(std::string(LUMORA_SOURCE_DIR) + "/content") {
    engine::Director::getInstance().resetForTesting();
    engine::AudioEngine::destroyInstance();
  }
  // The frame points at the owner, so frame and scene are released first. A scripted random source
  // would otherwise carry over into the next test.
  ~ReelFrameTest() override {
    frame_ = nullptr;
    scene_ = nullptr;
    engine::Director::getInstance().resetForTesting();
    engine::Random::setUniformSource(nullptr);
  }

  static ReelSettings settings() {
    ReelSettings s;
    // Equal weights favour no symbol.
    for (int id = 1; id <= 15; ++id) s.addSymbol(id, {10, 10, 10, 10, 10});
    s.symbolEntryCount = 15;
    s.winChance.assign(14, 1.0f);
    return s;
  }

  GameFrameLayer::Setup setup() const {
    GameFrameLayer::Setup s;
    s.roomId = 1;
    s.numberOfSymbols = 15;
    for (int id = 1; id <= 15; ++id) {
      engine::ValueMap d;
      d["key"] = id;
      // All symbols share one picture, so tests tell them apart by id.
      d["img"] = std::string(LUMORA_TEST_DATA_DIR) + "/still.png";
      s.symbolsArray.push_back(engine::Value(d));
    }
    s.spinSound = "spin.ogg";
    s.spinDoneSound = "stop.ogg";
    s.settings = settings();
    return s;
  }

  // Builds the frame in a scene and makes that scene the running one.
  void build() {
    scene_ = engine::Scene::create();
    frame_ = GameFrameLayer::create(&owner_, setup());
    ASSERT_TRUE(frame_);
    scene_->addChild(frame_);
    engine::Director::getInstance().runWithScene(scene_);
    // A tick of zero length brings the scene up without moving the clock. The room counts as
    // running only afterwards, so the frame is created under the rules of room entry.
    engine::Director::getInstance().tick(0.0f);
    owner_.roomRunning = true;
  }

  ProfileSandbox sandbox_;
  RecordingOwner owner_;
  engine::RefPtr<engine::Scene> scene_;
  engine::RefPtr<GameFrameLayer> frame_;
};
