#pragma once

#include <functional>
#include <string>

#include "Classes/popups/AlertPopupLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/scene/Scene.h"

class LoadingPopupLayer;
class OverlayLayer;

// The base of every screen of the game (loading scene, lobby, slot room, mini-games).
//
// It owns the screen background, moves content laid out for 480 x 320 into the middle of the
// design area, keeps the loading indicator and the alert box as overlays, and runs the
// social-network connect flow that any screen can start. Scenes that show the player's
// coins, level and experience (the lobby, a room) override the display hooks, and a room
// overrides the automatic-spin hooks; the base's versions forward to the running scene when
// called on another one, so popups can call them on whatever scene they belong to.
//
// Created by the scene flow (`create()` of a subclass) on the main thread; the engine's
// director owns it while it runs.
class KVScene : public engine::Scene {
 public:
  enum class SceneKind { kOther, kLoading, kLobby, kRoom, kMiniGame };
  // Makes a lobby; the parameters may hold "lobbySelection", the page it opens on.
  using LobbyFactory = std::function<engine::RefPtr<engine::Scene>(const engine::ValueMap& parameters)>;

  static engine::RefPtr<KVScene> create();
  bool init() override;

  virtual void confirmAction() {}
  virtual void backAction() {}
  // Carries out a bought room upgrade / unlock (the store calls them on the running scene).
  virtual void upgradeRoom() {}
  virtual void unlockRoom() {}
  // The room a room purchase made now concerns: the open room, or the room whose menu the
  // lobby's pending action is about; 0 for none.
  virtual int getPurchaseRoomId() const { return 0; }

  // What kind of screen this is; the system popups decide where to go from it.
  virtual SceneKind getSceneKind() const { return SceneKind::kOther; }

  // Adds the overlay as a child one z-order above the highest child (1 for an empty
  // scene); nothing when it is already a child. An overlay still on another scene is taken
  // off that one first (process-wide popups move between scenes).
  void addOverlay(OverlayLayer* overlay);

  void showLoading();
  void hideLoading();
  bool isLoading() const;
  void showAlertLayer(const std::string& title, const std::string& message);
  void hideAlertLayer();
  LoadingPopupLayer* getLoadingLayer() const { return loading_; }
  AlertPopupLayer* getAlertLayer() const { return alert_.get(); }

  // Stops / resumes the automatic spinning of the running room. The room scene overrides
  // both for itself; the base forwards to the running scene when that is another one.
  virtual void stopAutoSpin();
  virtual void resumeAutoSpin();

  // Refreshes the coin, level and experience displays of the running scene from the
  // profile (the experience bar shows 100 at the highest level).
  void updateUIAfterDataSync();
  // Display hooks of the scenes that show the player's progress (lobby, room).
  virtual void changeUserCoins() {}
  virtual void changeUserLevel(int level) { (void)level; }
  virtual void changeUserExp(float percentage) { (void)percentage; }

  // The lobby takes the room dictionary of a download popup's Yes button.
  virtual void showDownloadConfirmPopup(engine::Ref* item, const engine::ValueMap& room) {
    (void)item;
    (void)room;
  }

  // ---- social-network connect ----------------------------------------------------------
  void startFbConnect(engine::Ref* menuItem);
  void facebookConnectCallback();
  void facebookConnectServerCallback(const std::string& result);
  void getFacebookFriendCallback(engine::Ref* friends) { (void)friends; }
  // System popup 7 (existing player: connect to restore progress?) with a close button.
  void showExistingUserConfirmationPopup();

  // The running scene when it is a KVScene, else null.
  static KVScene* getRunningKVScene();
  // How a fresh lobby is made (LobbyScene::installFactory); the no-connection popup opens
  // one from the loading scene and the lobby, a room on its way out.
  static void setLobbyFactory(LobbyFactory factory);
  static engine::RefPtr<engine::Scene> makeLobbyScene(const engine::ValueMap& parameters = {});

 protected:
  KVScene() = default;
  ~KVScene() override;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  LoadingPopupLayer* loading_ = nullptr;  // a child; the scene owns it
  engine::RefPtr<AlertPopupLayer> alert_;
};
