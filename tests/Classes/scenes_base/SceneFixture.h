/*
 * Gives scene and popup tests a running screen without a real room. RecordingScene reports the
 * kind it was created with and turns the calls it overrides into counters and last values that a
 * test reads afterwards. SceneTest resets the process-wide singletons and sets the design size,
 * then run() puts a RecordingScene on the director. A test must call run() before it uses scene_.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/achievement/AchievementHelper.h"
#include "Classes/layers/OverlayLayer.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/popups/SettingsPopupLayer.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/KVScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/touch/TouchInjector.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/MessageSource.h"
#include "tests/Classes/model/ProfileSandbox.h"

// A screen of a given kind that records what the scene base and the popups ask of it.
class RecordingScene : public KVScene {
 public:
  static engine::RefPtr<RecordingScene> create(SceneKind kind) {
    // A failed creation passes null on. The kind is set only after initialisation, so
    // getSceneKind() called from there would see kOther.
    auto scene = engine::makeInitialised<RecordingScene>();
    if (scene) scene->kind_ = kind;
    return scene;
  }
  SceneKind getSceneKind() const override { return kind_; }
  void stopAutoSpin() override { ++stops; }
  void resumeAutoSpin() override { ++resumes; }
  void changeUserCoins() override { ++coinRefreshes; }
  void changeUserLevel(int level) override { shownLevel = level; }
  void changeUserExp(float percentage) override { shownExp = percentage; }
  void showDownloadConfirmPopup(engine::Ref* item, const engine::ValueMap& room) override {
    auto* node = dynamic_cast<engine::Node*>(item);
    // A null item, or one that is not a node, gives -100, the same value the field holds before
    // any call.
    downloadTag = node ? node->getTag() : -100;
    downloadRoom = room;
  }

  int stops = 0;
  int resumes = 0;
  int coinRefreshes = 0;
  int shownLevel = -1;
  float shownExp = -1.0f;
  int downloadTag = -100;
  engine::ValueMap downloadRoom;

 protected:
  RecordingScene() = default;
  // makeInitialised needs this friendship to reach the protected constructor.
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  SceneKind kind_ = SceneKind::kOther;
};

// A private profile, the test layout, messages and a 568 x 384 design (scene shift 44, 32),
// a recording audio back end, and a running RecordingScene.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() : sandbox_(std::string(LUMORA_SOURCE_DIR) + "/content") {
    engine::FileUtils::getInstance()->setSearchPaths(
        {std::string(LUMORA_TEST_DATA_DIR) + "/", std::string(LUMORA_SOURCE_DIR) + "/content/"});
    resetProcessState();
    engine::Director::getInstance().setDesignSize(engine::Size(568.0f, 384.0f));
  }
  ~SceneTest() override {
    // The fixture's reference goes first, so that it does not keep the scene alive through the
    // reset.
    scene_ = nullptr;
    resetProcessState();
  }

  static void resetProcessState() {
    engine::Director::getInstance().resetForTesting();
    OverlayLayer::cleanStack();
    SystemPopupLayer::clean();
    SettingsPopupLayer::clean();
    GameUtils::MessageSource::clean();
    GameUtils::GameResources::clean();
    GameUtils::GameConfigs::clean();
    engine::AudioEngine::destroyInstance();
    // Tests install factories that capture their local counters by reference; dropping the factory
    // here keeps it from being called once those locals are gone.
    KVScene::setLobbyFactory({});
  }

  RecordingScene* run(KVScene::SceneKind kind = KVScene::SceneKind::kRoom) {
    scene_ = RecordingScene::create(kind);
    EXPECT_TRUE(scene_);
    engine::Director::getInstance().runWithScene(scene_);
    engine::Director::getInstance().tick(0.0f);
    return scene_.get();
  }

  static void tick(float dt) { engine::Director::getInstance().tick(dt); }

  static std::vector<std::string> effectsPlayed() {
    std::vector<std::string> out;
    auto* rec = engine::AudioEngine::getInstance()->getRecording();
    if (rec == nullptr) return out;
    for (const auto& e : rec->eventsOf(engine::RecordingAudioBackend::Kind::PlayEffect)) out.push_back(e.path);
    return out;
  }

  // Overlays of the running scene that are visible.
  int visibleOverlays() const {
    // Looks at direct children only and needs scene_ to be set, so a test that has nulled it
    // cannot call this.
    int n = 0;
    for (const auto& child : scene_->getChildren())
      if (auto* o = dynamic_cast<OverlayLayer*>(child.get()); o && o->isVisible()) ++n;
    return n;
  }

  // Declared first, so it is built before the other members and destroyed after them, and still
  // exists during the destructor's reset.
  ProfileSandbox sandbox_;
  engine::RefPtr<RecordingScene> scene_;
  engine::TouchInjector touch_;
};
