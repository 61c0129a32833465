#pragma once

#include "Classes/layers/UserCoinsLayer.h"
#include "Classes/layers/UserLevelLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Menu.h"
#include "engine/scene/Layer.h"

// The lobby's header: the player's coins (with the buy button), level and experience, and
// the achievements and settings buttons.
//
// Created by the lobby; main thread.
class LobbyHeaderLayer : public engine::Layer {
 public:
  static engine::RefPtr<LobbyHeaderLayer> create();
  bool init() override;

  void updateCoins(double coins) { coins_->updateUserCoins(coins); }
  void updateLevel(int level) { level_->updateUserLevel(level); }
  void updateExp(float percentage) { level_->updateUserExpPercentage(percentage); }
  void setAllButtonEnable(bool enabled);

  void settings();
  void showAchievementList();

  UserCoinsLayer* getCoinsLayer() const { return coins_.get(); }
  UserLevelLayer* getLevelLayer() const { return level_.get(); }
  engine::Menu* getMenu() const { return menu_.get(); }

 protected:
  LobbyHeaderLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  engine::RefPtr<UserCoinsLayer> coins_;
  engine::RefPtr<UserLevelLayer> level_;
  engine::RefPtr<engine::Menu> menu_;
};
