#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

class GameScene;

// The room's progression on the reel frame: the star picture of the room level, the
// upgrade button (shown instead of the stars while the room is upgradeable) and the bar of
// room experience spent inside the current star level.
//
// Created by GameScene at room entry and added to the reel frame; reads the room's level,
// experience and status from the profile. Main thread.
class RoomProgressLayer : public engine::Layer {
 public:
  static engine::RefPtr<RoomProgressLayer> create(GameScene* scene, int roomId);
  bool init(GameScene* scene, int roomId);

  // Spent = the room experience inside the current star level.
  void refreshCoinSpent();
  void refreshRoomUpgradeProgressBar();
  void refreshRoomLevelStar();
  // All three, after a server sync.
  void refreshRoomUpgradeProgress();
  // Stars or upgrade button, by the room's status.
  void refreshUpgradeButton();
  // After a spin: the bar advances by the total bet, never past the level's requirement.
  void spendCoins(double amount);
  // After a bought upgrade: the next star level, its picture, the bar restarted.
  void upgrade();
  void setAllButtonEnable(bool enabled);
  void upgradeTapped();

  double getSpent() const { return spent_; }
  float getPercentage() const { return bar_->getPercentage(); }
  engine::MenuItemImage* getUpgradeButton() const { return btnUpgrade_.get(); }
  engine::Sprite* getStars() const { return stars_.get(); }

 private:
  GameScene* scene_ = nullptr;
  int roomId_ = 0;
  double spent_ = 0.0;
  engine::RefPtr<engine::Sprite> stars_;
  engine::RefPtr<engine::MenuItemImage> btnUpgrade_;
  engine::RefPtr<engine::Menu> menu_;
  engine::RefPtr<engine::ProgressTimer> bar_;
};
