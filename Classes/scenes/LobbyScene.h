#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/lobby/ContentType.h"
#include "Classes/network/GameServerSceneListener.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/xsell/CampaignHandoff.h"
#include "QMApp/XSEngine/XSEngineDelegate.h"
#include "QMApp/XSEngine/XSEngineWrap.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

class GameRoomFrameLayer;
class GameRoomMenu;
class LobbyFooterLayer;
class LobbyFrameLayer;
class LobbyHeaderLayer;
class OverlayLayer;
class PopupLayer;
class XSellPopupLayer;

// The lobby: the pages of room tiles, the player's coins, level and experience in the
// header, the footer's entries to gifts and invitations, and the gift footer under those
// screens. From here the player enters a room, downloads a room's package (popups 1, 2
// and 4 on the way; the download polled every 0.1 second, also one started by an earlier
// lobby), and buys a room unlock or upgrade through the offers; the store calls
// unlockRoom() / upgradeRoom() once a purchase is credited. Jackpot and bonus-pool tags are
// checked every second and end after one and twelve hours.
//
// After the first return from a room the lobby asks the cross-sell service once for its
// offer (placement 2) and shows the first campaign in XSellPopupLayer; the campaigns arrive
// on the engine's worker thread and are shown on the main thread.
//
// Created by the loading scene, the no-connection popup and a room on its way out (through
// the factory installFactory() puts in place), each time anew; main thread.
class LobbyScene : public KVScene, public GameServerSceneListener, public QMFramework::XSEngineDelegate {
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
  XSellPopupLayer* getXSellPopup() const;
  const std::vector<QMFramework::XSECampaign>& getXSellCampaigns() const { return campaigns_; }

  // ---- cross-sell listener (the engine's worker thread) ---------------------------------
  void receiveRewardCampaigns(const std::vector<QMFramework::XSECampaign>& campaigns, int status,
                              bool failed) override;
  void receiveXSCampaigns(const std::vector<QMFramework::XSECampaign>& campaigns, int status, bool failed) override;
  static constexpr int kXSellPlacementId = 2;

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
  engine::RefPtr<XSellPopupLayer> xsellPopup_;
  std::unique_ptr<QMFramework::XSEngineWrap> xsellEngine_;
  std::vector<QMFramework::XSECampaign> campaigns_;
  CampaignHandoff xsellHandoff_{[this](const std::vector<QMFramework::XSECampaign>& campaigns) {
    if (campaigns.empty()) return;
    campaigns_ = campaigns;
    scheduleOnce([this](float) { showXSellPopup(); }, 0.0f, "LobbyScene::showXSellPopup");
  }};
  int pendingRoomId_ = 0;
  bool downloadPolling_ = false;
};
