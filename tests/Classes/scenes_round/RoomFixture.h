#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/achievement/AchievementHelper.h"
#include "Classes/layers/FooterFrameLayer.h"
#include "Classes/layers/OverlayLayer.h"
#include "Classes/logic/SymbolId.h"
#include "Classes/logic/generation/SeededSource.h"
#include "Classes/model/data/UserData.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/popups/InGameEventPopupLayer.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/popups/RoundPopupLayer.h"
#include "Classes/popups/SettingsPopupLayer.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/GameScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Rand48Source.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/platform/ScriptedRandomSource.h"
#include "engine/scene/Director.h"
#include "engine/touch/TouchInjector.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/GameRoomMessageSource.h"
#include "libs/GameUtils/include/MessageSource.h"
#include "tests/Classes/model/ProfileSandbox.h"

// The 48-bit generator answering one number, for the bonus-pool box.
class FixedRand48 : public engine::Rand48Source {
 public:
  explicit FixedRand48(long value) : value_(value) {}
  void seed(long) override {}
  long next() override { return value_; }

 private:
  long value_;
};

// A slot room on the shipped configuration, driven like a player would: a private profile,
// a fixed clock, the director ticked by hand, taps injected on the footer's buttons. The reel
// frame draws from its own seeded source; each spin's evaluated window is taken from a queue
// (a plain losing window when the queue is empty), so a test decides every outcome.
class RoomTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kNow = 1'700'000'000;
  // Reels stop 4.0 s after a spin starts.
  static constexpr float kSpinSeconds = 4.0f;

  RoomTest() : sandbox_(std::string(LUMORA_SOURCE_DIR) + "/content") {
    resetProcessState();
    engine::Clock::setNow(kNow);
    UserData* user = UserData::getInstance();
    user->setTotalCoin(10000.0f);
    user->setHasNewbieBonus(false);
    user->setIsGrantedBonusFirstEntrance(1, true);
    user->setOutOfCoinLastShownTime(static_cast<int>(kNow));
    for (const char* kind : {"bigWin", "freeSpin", "fiveKind"})
      user->setPopupSpecialWinLastShownTime(kind, static_cast<int>(kNow));
    // A player who holds every achievement: the round's coins and popups are its own. The
    // achievement tests take the marks away again.
    setAllAchievementsComplete(true);
  }
  ~RoomTest() override {
    scene_ = nullptr;
    resetProcessState();
  }

  static void resetProcessState() {
    engine::Director::getInstance().resetForTesting();
    OverlayLayer::cleanStack();
    SystemPopupLayer::clean();
    SettingsPopupLayer::clean();
    GameUtils::GameResources::clean();
    GameUtils::GameConfigs::clean();
    engine::AudioEngine::destroyInstance();
    engine::Random::setUniformSource(nullptr);
    engine::Random::setRand48Source(nullptr);
    KVScene::setLobbyFactory({});
    GameServerHelper::setLoginCheck({});
    UserDataQueue::clean();  // the queue file lives in the test's own directory
  }

  static UserData* user() { return UserData::getInstance(); }
  static void setAllAchievementsComplete(bool complete) {
    if (const engine::ValueMap* groups = configs()->getAchievementList())
      for (const auto& group : *groups)
        for (const AchievementDefinition& a : AchievementHelper::definitions(group.first))
          user()->setIsAchievementComplete(a.achievementId, complete);
  }
  static engine::RefPtr<GameUtils::GameConfigs> configs() { return GameUtils::GameConfigs::getInstance(true); }

  // The shipped configuration with `edit` applied (see ProfileSandbox::useConfig).
  template <typename Edit>
  void useConfig(Edit edit) {
    sandbox_.useConfig(edit);
  }

  // ---- windows -------------------------------------------------------------------------
  // Each reel holds its own regular symbol: nothing pays and nothing special shows.
  static ReelWindow losing() {
    ReelWindow w{};
    for (auto& row : w)
      for (int reel = 0; reel < kWindowReels; ++reel) row[reel] = SymbolId::FirstRegular + reel;
    return w;
  }
  // Line 1 (the middle row) starts with `run` cells of `id`.
  static ReelWindow middleRun(int id, int run) {
    ReelWindow w = losing();
    for (int reel = 0; reel < run; ++reel) w[1][reel] = id;
    return w;
  }
  static ReelWindow with(ReelWindow w, int row, int reel, int id) {
    w[row][reel] = id;
    return w;
  }
  void queueWindow(const ReelWindow& w) { windows_.push_back(w); }

  // ---- the room ------------------------------------------------------------------------
  GameScene* enter(int room = 1, engine::ValueMap parameters = {}) {
    parameters["gameRoomId"] = room;
    parameters["lobbySelection"] = 2;
    scene_ = GameScene::create(parameters);
    EXPECT_TRUE(scene_);
    if (!scene_) return nullptr;
    scene_->getFrame()->setUniformSource(reels_);
    scene_->setWindowOverride([this](ReelWindow& w) {
      if (windows_.empty()) {
        w = losing();
        return;
      }
      w = windows_.front();
      windows_.pop_front();
    });
    engine::Director& director = engine::Director::getInstance();
    if (director.getRunningScene())
      director.replaceScene(scene_);
    else
      director.runWithScene(scene_);
    director.tick(0.0f);
    return scene_.get();
  }

  // Advances the director (and the clock, by whole seconds as they pass) in 50 ms steps.
  void advance(float seconds) {
    const int steps = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < steps; ++i) tick();
  }
  void tick() {
    // The clock first, so what runs in this tick sees the second it ends in.
    if (clockFollows_) {
      elapsed_ += kStep;
      while (elapsed_ >= 1.0 - 1e-6) {
        elapsed_ -= 1.0;
        engine::Clock::advance(1);
      }
    }
    engine::Director::getInstance().tick(kStep);
    // The overlay queue shows one overlay at a time, whatever the round does.
    EXPECT_LE(visibleOverlays(), 1);
  }
  // Ticks until `done` holds or `limit` seconds have passed; the seconds it took.
  template <typename Pred>
  float advanceUntil(Pred done, float limit = 30.0f) {
    float waited = 0.0f;
    while (!done() && waited < limit) {
      tick();
      waited += kStep;
    }
    return waited;
  }
  // Ticks until the reels have stopped (the spin was evaluated).
  void finishSpin() {
    advanceUntil([this] { return !scene_->getIsSpinning(); }, 10.0f);
    ASSERT_FALSE(scene_->getIsSpinning());
  }

  bool tap(const std::string& footerButton) {
    return touch_.tapNode(scene_->getFooter()->getButton(footerButton));
  }
  bool tapPopupButton(const std::string& name) {
    RoundPopupLayer* popup = dynamic_cast<RoundPopupLayer*>(OverlayLayer::getFrontPopup());
    return popup && touch_.tapNode(popup->getMenu()->getChildByName(name));
  }
  // The popup on screen (the first of the overlay queue), or null.
  static OverlayLayer* front() { return OverlayLayer::getFrontPopup(); }
  static InGameEventPopupLayer* frontEvent() { return dynamic_cast<InGameEventPopupLayer*>(front()); }
  static int frontEventId() {
    InGameEventPopupLayer* popup = frontEvent();
    return popup ? static_cast<int>(popup->getPopupId()) : -1;
  }
  // Overlays of the running scene that are visible: never more than one.
  int visibleOverlays() const {
    int n = 0;
    if (!scene_) return n;
    for (const auto& child : scene_->getChildren())
      if (auto* o = dynamic_cast<OverlayLayer*>(child.get()); o && o->isVisible()) ++n;
    return n;
  }
  bool spinButtonEnabled() const { return scene_->getFooter()->getButton("btnSpin")->isEnabled(); }

  static constexpr float kStep = 0.05f;

  ProfileSandbox sandbox_;
  SeededSource reels_{20261224u, 7u};
  std::deque<ReelWindow> windows_;
  engine::RefPtr<GameScene> scene_;
  engine::TouchInjector touch_;
  double elapsed_ = 0.0;
  bool clockFollows_ = true;
};
