#pragma once

#include <functional>
#include <string>

#include "Classes/lobby/ContentType.h"
#include "Classes/network/GameServerSceneListener.h"
#include "Classes/scenes/KVScene.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

class GameRoomFrameLayer;
class GameRoomMenu;
class LobbyFooterLayer;
class LobbyFrameLayer;
class LobbyHeaderLayer;
class OverlayLayer;
class PopupLayer;

// The lobby: the pages of room tiles, the player's coins, level and experience in the
// header, the footer's entries to gifts and invitations, and the gift footer under those
// screens. From here the player enters a room, downloads a room's package (popups 1, 2
// and 4 on the way; the download polled every 0.1 second, also one started by an earlier
// lobby), and buys a room unlock or upgrade through the offers; the store calls
// unlockRoom() / upgradeRoom() once a purchase is credited. Jackpot and bonus-pool tags are
// checked every second and end after one and twelve hours.
//
// Created by the loading scene, the no-connection popup and a room on its way out (through
// the factory installFactory() puts in place), each time anew; main thread.
class LobbyScene : public KVScene, public GameServerSceneListener {
 public:
  static constexpr float kTagCheckSeconds = 1.0f;
  static constexpr float kDownloadPollSeconds = 0.1f;

  static engine::RefPtr<LobbyScene> create(const engine::ValueMap& parameters = {});
  virtual bool init(const engine::ValueMap& parameters);
  // Makes this the lobby that KVScene::makeLobbyScene() creates.
  static void installFactory();

  SceneKind getSceneKind() const override { return SceneKind::kLobby; }
  void onEnterTransitionDidFinish() override;

  // ---- rooms -------------------------------------------------------------------------------
  void enterRoom(const engine::ValueMap& room);
  void startDownload(const engine::ValueMap& room);
  void showDownloadRequiredPopup(engine::Ref* item, const engine::ValueMap& room);
  void showDownloadConfirmPopup(engine::Ref* item, const engine::ValueMap& room) override;
  void showGameRoomUnlockPopup(const engine::ValueMap& room);
  void showGameRoomUpgradePopup(const engine::ValueMap& room);
  int getPendingActionRoomId() const { return pendingRoomId_; }
  // A room purchase made from the lobby is for the room whose offer was opened.
  int getPurchaseRoomId() const override { return pendingRoomId_; }
  // Credited purchases of the pending room (called by the store).
  void unlockRoom() override;
  void upgradeRoom() override;
  void refreshRoomMenus();

  // ---- displays ----------------------------------------------------------------------------
  void changeUserCoins() override;
  void changeUserLevel(int level) override;
  void changeUserExp(float percentage) override;
  void refreshSpecialBonus();
  void setReceiveNotice(int count) override;
  void refreshAfterServerSync() override;
  void switchFrame(ContentType::ContentId id);
  void hideAllFrameLayer();
  void initSendReceiveGift();
  void showFbConnectPopup();
  void showXSellPopup();

  // ---- polled ------------------------------------------------------------------------------
  void checkJackpotEnd();
  void checkBonusPoolEnd();
  void updateNoticeData();
  void checkDownloadRoomDataProgress();

  LobbyFrameLayer* getLobbyFrame() const { return lobbyFrame_.get(); }
  GameRoomFrameLayer* getRoomFrame() const;
  GameRoomMenu* getGameRoomMenu(int roomId) const;
  LobbyHeaderLayer* getHeader() const { return header_.get(); }
  LobbyFooterLayer* getFooter() const { return footer_.get(); }
  LobbyFooterLayer* getGiftFooter() const { return giftFooter_.get(); }
  PopupLayer* getFramePopup(ContentType::ContentId id) const;
  bool isDownloadPolling() const { return downloadPolling_; }
  static std::string downloaderName(int roomId);

 protected:
  LobbyScene() = default;
  ~LobbyScene() override;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  void pollDownloads();

  engine::RefPtr<LobbyFrameLayer> lobbyFrame_;
  engine::RefPtr<LobbyHeaderLayer> header_;
  engine::RefPtr<LobbyFooterLayer> footer_;
  engine::RefPtr<PopupLayer> sendGift_;
  engine::RefPtr<LobbyFooterLayer> giftFooter_;
  engine::RefPtr<PopupLayer> receiveGift_;
  engine::RefPtr<PopupLayer> invite_;
  int pendingRoomId_ = 0;
  bool downloadPolling_ = false;
};
