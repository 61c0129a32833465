#pragma once

#include <map>
#include <string>

#include "Classes/logic/loading/LoadingProgress.h"
#include "Classes/scenes/KVScene.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"

class GameDataObj;
class LoadingLayer;

// The first screen of a launch: plays the music, signs the player in with the game server,
// downloads the common package and the rooms whose installed package is older than the
// announced one, loads the store catalogue and the promotion check, and fills its bar by
// their budget (LoadingProgress) before it opens the lobby.
//
// Without a connection it shows the no-connection popup, whose button opens the lobby with
// the stored data; a server silent for 15 seconds drives the bar to full; a newer required
// version blocks the game with the forced-update popup. A package download that fails ends
// its wait: the previous content stays and its new version is not stored.
//
// Created once per launch by GameApplication; main thread.
class LoadingScene : public KVScene {
 public:
  static constexpr float kServerTimeout = 15.0f;
  static constexpr float kPollSeconds = 0.1f;
  static constexpr float kLabelSeconds = 0.25f;
  static constexpr const char* kGameDataDownloader = "game-data-downloader";

  static engine::RefPtr<LoadingScene> create();
  bool init() override;

  SceneKind getSceneKind() const override { return SceneKind::kLoading; }
  void onEnterTransitionDidFinish() override;
  void update(float dt) override;

  void addPercentage(int points) { progress_.addPercentage(points); }
  void doLoginCallback(GameDataObj* data);
  void downloadGameData();
  void checkDownloadGameDataProgress();
  void downloadRoomData(int roomId);
  void checkDownloadRoomDataProgress();
  void preloadIAPProducts();
  void preloadIAPProductsCallback(engine::Ref* products);
  void promotionCallback();
  void skipServerRequests();
  void allDone();
  void transitToLobby();

  LoadingLayer* getLoadingLayer() const { return loadingLayer_.get(); }
  engine::Label* getLoadingLabel() const { return loadingLabel_.get(); }
  const LoadingProgress& getProgress() const { return progress_; }
  int getGameDataVersion() const { return gameDataVersion_; }
  const std::map<int, int>& getRoomsToRedownload() const { return roomsToRedownload_; }
  bool isGameDataDownloading() const { return gameDataDownloading_; }
  bool isRoomDataDownloading() const { return roomDataDownloading_; }
  bool isLoginAnswered() const { return loginAnswered_; }
  // A forced update was announced: the game stays here.
  bool isBlocked() const { return blocked_; }
  static std::string roomDownloaderName(int roomId);

 protected:
  LoadingScene() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  void playMusic();
  void finishGameData(bool installed);

  engine::RefPtr<LoadingLayer> loadingLayer_;
  int gameDataVersion_ = 0;
  std::map<int, int> roomsToRedownload_;
  bool gameDataDownloading_ = false;
  bool roomDataDownloading_ = false;
  bool loginAnswered_ = false;
  double labelTimer_ = 0.0;
  LoadingProgress progress_;  // shown, target and room share
  engine::RefPtr<engine::Label> loadingLabel_;
  int dotCount_ = 0;
  double gameDataContribution_ = 0.0;
  std::map<int, double> roomContributions_;

  bool gameDataInstalled_ = false;
  bool catalogueAnswered_ = false;
  bool promotionAnswered_ = false;
  bool blocked_ = false;
  bool transited_ = false;
};
