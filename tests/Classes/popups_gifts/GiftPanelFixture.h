/*
 * Provides the common ground for the gift panel tests: a lobby scene that counts coin refreshes,
 * and a fixture that builds a fresh game around it. The constructor sets the resource paths,
 * resets the shared objects and runs the scene; the destructor detaches what a test hooked in and
 * resets again. Between the two, tests move time with tick() and settle(), and look at panels
 * through the request count, the friend names and the row buttons.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/layers/OverlayLayer.h"
#include "Classes/network/GameServerDispatcher.h"
#include "Classes/network/data/RefArray.h"
#include "Classes/popups/SettingsPopupLayer.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/social/FBUser.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/social/FacebookProfilePic.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/TableView.h"
#include "engine/platform/Random.h"
#include "engine/platform/ScriptedRandomSource.h"
#include "engine/scene/Director.h"
#include "engine/touch/TouchInjector.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/MessageSource.h"
#include "tests/Classes/model/ProfileSandbox.h"

// The lobby stand-in the panels live on.
class PanelScene : public KVScene {
 public:
  static engine::RefPtr<PanelScene> create() { return engine::makeInitialised<PanelScene>(); }
  SceneKind getSceneKind() const override { return SceneKind::kLobby; }
  // Counts the calls instead of redrawing, so a test can tell one refresh from two.
  void changeUserCoins() override { ++coinRefreshes; }
  int coinRefreshes = 0;

 protected:
  PanelScene() = default;
  // The constructor is protected, so the engine's factory needs this friendship for create() to
  // work.
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);
};

// A private profile, the shipped layout and messages, a test configuration (row limits 10
// for gifts and 3 for invitations), the 480 x 320 design and a running lobby stand-in.
class GiftPanelTest : public ::testing::Test {
 protected:
  GiftPanelTest() : sandbox_(std::string(LUMORA_SOURCE_DIR) + "/content") {
    engine::FileUtils::getInstance()->setSearchPaths(
        {std::string(LUMORA_TEST_DATA_DIR) + "/", std::string(LUMORA_SOURCE_DIR) + "/content/"});
    // Runs before the design size, session check and scene are set, so these are applied to fresh
    // shared objects and not wiped by the reset.
    reset();
    engine::Director::getInstance().setDesignSize(engine::Size(480.0f, 320.0f));
    // Reads signedIn_ at each call, so a test can change the session midway. It holds this, which
    // is why the destructor removes it.
    FacebookHelper::getInstance()->setSessionCheck([this] { return signedIn_; });
    scene_ = PanelScene::create();
    engine::Director::getInstance().runWithScene(scene_);
    tick(0.0f);
  }
  ~GiftPanelTest() override {
    FacebookProfilePic::getInstance()->stop();
    FacebookHelper::getInstance()->resetCallBack();
    FacebookHelper::getInstance()->forgetFriends();
    FacebookHelper::getInstance()->setSessionCheck(nullptr);
    scene_ = nullptr;
    // A test may have installed a scripted source; left in place, it would feed later tests.
    engine::Random::setUniformSource(nullptr);
    reset();
  }

  static void reset() {
    engine::Director::getInstance().resetForTesting();
    OverlayLayer::cleanStack();
    SystemPopupLayer::clean();
    SettingsPopupLayer::clean();
    GameServerDispatcher::destroyInstance();
    GameUtils::MessageSource::clean();
    GameUtils::GameResources::clean();
    GameUtils::GameConfigs::clean();
  }

  static void tick(float dt) { engine::Director::getInstance().tick(dt); }
  // One second in ten frames of 0.1 s, so animations and the steps that follow them get separate
  // frames to run in.
  static void settle() {
    for (int i = 0; i < 10; ++i) tick(0.1f);
  }

  // Friends named F0, F1, ... with ids 100000000000000 + i; `playing` says who plays.
  static engine::RefPtr<RefArray> friends(std::size_t count, const std::vector<std::size_t>& playing = {}) {
    auto list = RefArray::create();
    for (std::size_t i = 0; i < count; ++i) {
      bool plays = false;
      // Compares list indexes, not ids: friends(3, {0, 2}) gives F0 and F2 as players and F1 as a
      // friend who does not play.
      for (std::size_t p : playing) plays = plays || p == i;
      list->addObject(FBUser::create(std::to_string(100000000000000ull + i), "F" + std::to_string(i), plays));
    }
    return list;
  }

  static std::vector<std::string> names(const RefArray* list) {
    std::vector<std::string> out;
    // A missing list reads as an empty one.
    if (list == nullptr) return out;
    for (std::size_t i = 0; i < list->count(); ++i) out.push_back(list->at<FBUser>(i)->getName());
    return out;
  }

  // Requests with the tag waiting in the server dispatcher's normal queue.
  static int queued(const std::string& tag) {
    int n = 0;
    for (const auto& request : GameServerDispatcher::getInstance()->getQueue(GameServerDispatcher::kNormal))
      n += request->getTag() == tag ? 1 : 0;
    return n;
  }

  // Depth first, starting with the node itself, so the first match in child order wins. Null is
  // accepted, which lets rowButton() pass on a missing cell.
  static engine::Node* findNamed(engine::Node* node, const std::string& name) {
    if (node == nullptr) return nullptr;
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren())
      if (engine::Node* found = findNamed(child.get(), name)) return found;
    return nullptr;
  }

  // The row button of the table's visible cell idx.
  static engine::MenuItemImage* rowButton(engine::TableView* table, std::size_t idx, const std::string& name) {
    // A missing table, a missing cell or a named node that is not a MenuItemImage all end as a
    // null button.
    engine::TableViewCell* cell = table ? table->cellAtIndex(idx) : nullptr;
    return dynamic_cast<engine::MenuItemImage*>(findNamed(cell, name));
  }

  // Declared first, so it is built before the scene and destroyed after it; the profile outlasts
  // the clean-up in the destructor.
  ProfileSandbox sandbox_;
  bool signedIn_ = true;  // the social network's session, as the panels see it
  engine::RefPtr<PanelScene> scene_;
  engine::TouchInjector touch_;
};
