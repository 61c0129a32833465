#pragma once

#include <string>

#include "Classes/logic/lobby/RoomTileRules.h"
#include "Classes/view/menu/BaseMenuItemImage.h"
#include "Classes/view/menu/ScrollMenu.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MenuItemLabel.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

class LobbyScene;

// One room's tile in the lobby: the room's picture, unlocked or locked, with what the room's
// state calls for (see RoomTileRules): the download button and the download's progress, the
// upgrade button, the stars of the room level, or the lock and the level that unlocks it;
// and the tags of a running bonus pool and jackpot. Tapping the tile or a button enters the
// room, starts the download flow, or opens the unlock or upgrade offer through the lobby.
//
// Building a tile catches up on level unlocks: a locked room whose required level the
// player has reached becomes active (the server told, the achievement counted) without a
// popup. The room's state lives in the profile; the tile mirrors it and refresh() re-reads it.
//
// Created by the lobby's room frame with the room's configuration entry; main thread.
class GameRoomMenu : public engine::Layer {
 public:
  static engine::RefPtr<GameRoomMenu> create(const engine::ValueMap& room);
  virtual bool init(const engine::ValueMap& room);

  virtual int getGameRoomExp() const { return gameRoomExp_; }
  virtual void setGameRoomExp(int exp) { gameRoomExp_ = exp; }
  virtual int getGameRoomLevel() const { return gameRoomLevel_; }
  virtual void setGameRoomLevel(int level) { gameRoomLevel_ = level; }
  virtual bool getHasBonus() const { return hasBonus_; }
  virtual void setHasBonus(bool has) { hasBonus_ = has; }
  virtual bool getHasJackpot() const { return hasJackpot_; }
  virtual void setHasJackpot(bool has) { hasJackpot_ = has; }
  virtual int getRoomId() const { return roomId_; }
  virtual void setRoomId(int id) { roomId_ = id; }

  // ---- actions -----------------------------------------------------------------------------
  void enterRoom();
  void unlockTapped();
  void upgradeTapped();
  void showDownloadRequiredPopup(engine::Ref* item);
  // The fresh login's answer: the room's download link is known now.
  void loginCallback();

  // ---- display -----------------------------------------------------------------------------
  void showDownloadProgress();
  void hideDownloadProgress();
  void updateDownloadProgressTo(float percent);
  // The download gave up: the download button is back, with the failure mark, for another try.
  void showDownloadFailed();
  void showAsActive();
  void upgrade();
  void refresh();
  void refreshJackpot();
  void refreshBonusPool();

  const engine::ValueMap& getRoomInfo() const { return room_; }
  bool isDefaultEnabled() const { return defaultEnabled_; }
  bool isDownloading() const { return downloading_; }
  bool isDownloadFailed() const { return downloadFailed_; }
  const std::string& getStatus() const { return status_; }

  ScrollMenu* getMenu() const { return menu_.get(); }
  BaseMenuItemImage* getUnlockedTile() const { return unlockedTile_.get(); }
  BaseMenuItemImage* getLockedTile() const { return lockedTile_.get(); }
  engine::MenuItemImage* getDownloadButton() const { return btnDownload_.get(); }
  engine::MenuItemImage* getUpgradeButton() const { return btnUpgrade_.get(); }
  engine::MenuItemImage* getLockButton() const { return btnLock_.get(); }
  engine::MenuItemLabel* getUnlockLevelLabel() const { return lblUnlockLevel_.get(); }
  engine::Sprite* getUnlockLevelPicture() const { return imgUnlockLevel_.get(); }
  engine::Sprite* getDownloadFrame() const { return downloadFrame_.get(); }
  engine::ProgressTimer* getDownloadBar() const { return downloadBar_.get(); }
  engine::Sprite* getDownloadFailedMark() const { return downloadFailed_ ? failedMark_.get() : nullptr; }
  engine::Sprite* getStars() const { return stars_.get(); }
  engine::Sprite* getBonusTag() const { return tagBonus_.get(); }
  engine::Sprite* getJackpotTag() const { return tagJackpot_.get(); }

 protected:
  GameRoomMenu() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  static LobbyScene* lobby();
  void readState();
  void applyView();
  void showStars();
  bool downloaded() const;

  int gameRoomExp_ = 0;
  int gameRoomLevel_ = 0;
  bool hasBonus_ = false;
  bool hasJackpot_ = false;
  int roomId_ = 0;
  engine::ValueMap room_;
  bool defaultEnabled_ = false;
  std::string status_;
  bool downloading_ = false;
  bool downloadFailed_ = false;

  engine::RefPtr<ScrollMenu> menu_;
  engine::RefPtr<BaseMenuItemImage> unlockedTile_;
  engine::RefPtr<BaseMenuItemImage> lockedTile_;
  engine::RefPtr<engine::MenuItemImage> btnDownload_;
  engine::RefPtr<engine::MenuItemImage> btnUpgrade_;
  engine::RefPtr<engine::MenuItemImage> btnLock_;
  engine::RefPtr<engine::MenuItemLabel> lblUnlockLevel_;
  engine::RefPtr<engine::Sprite> imgUnlockLevel_;
  engine::RefPtr<engine::Sprite> downloadFrame_;
  engine::RefPtr<engine::ProgressTimer> downloadBar_;
  engine::RefPtr<engine::Sprite> failedMark_;
  engine::RefPtr<engine::Sprite> stars_;
  engine::RefPtr<engine::Sprite> tagBonus_;
  engine::RefPtr<engine::Sprite> tagJackpot_;
};
