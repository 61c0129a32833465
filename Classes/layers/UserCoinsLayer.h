#pragma once

#include "Classes/logic/lobby/CoinCountUp.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

// The player's coins in a header: a frame, the coin icon, the buy button that opens the coin
// shop and the amount, which counts up (or down) to each new value in 20 steps of 0.05
// second. The first value is shown at once.
//
// Created by the lobby's header and footer (and any header that shows the coins); main
// thread.
class UserCoinsLayer : public engine::Layer {
 public:
  static engine::RefPtr<UserCoinsLayer> create();
  bool init() override;

  void updateUserCoins(double value);
  // The label: the "userCoinsLabel" format applied to the value.
  void setCoinsLabel(double value);
  // The buy button: sound, coin shop, tracking.
  void buy();
  void setAllButtonEnable(bool enabled);

  engine::Label* getCoinsLabel() const { return label_.get(); }
  engine::MenuItemImage* getBuyButton() const { return buyButton_.get(); }
  engine::Menu* getMenu() const { return menu_.get(); }
  bool isCounting() const { return count_.running(); }
  // The value the count is heading for (-1 before the first update).
  double getShownTarget() const { return target_; }

 protected:
  UserCoinsLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  void countStep();

  std::string format_;
  double target_ = -1.0;
  CoinCountUp count_;
  engine::RefPtr<engine::Sprite> frame_;
  engine::RefPtr<engine::Sprite> icon_;
  engine::RefPtr<engine::Menu> menu_;
  engine::RefPtr<engine::MenuItemImage> buyButton_;
  engine::RefPtr<engine::Label> label_;
};
