#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

class GameScene;

// The header of the room screen: cash-out, achievements and settings buttons, the coins,
// level and experience displays, and the jackpot group (a button that opens the jackpot
// status while a jackpot runs, its animation and amount label, and a second button that
// explains that none runs).
//
// Created by GameScene at room entry, a child of it; main thread.
class HeaderFrameLayer : public engine::Layer {
 public:
  static engine::RefPtr<HeaderFrameLayer> create(GameScene* scene);
  bool init(GameScene* scene);

  void updateJackpot(double amount);
  void showJackpot();
  void hideJackpot();
  bool isJackpotShown() const { return btnJackpot_->isVisible(); }
  void updateCoins(double coins);
  void updateLevel(int level);
  void updateExp(float percent);
  void setAllButtonEnable(bool enabled);

  void cashOut();
  void jackpotPop();
  void noJackpotPop();
  void settings();
  void showAchievementList();

  engine::Menu* getMenu() const { return menu_.get(); }
  engine::MenuItemImage* getButton(const std::string& name) const;
  engine::Label* getJackpotLabel() const { return lblJackpot_.get(); }
  engine::Label* getCoinsLabel() const { return lblCoins_.get(); }
  engine::Label* getLevelLabel() const { return lblLevel_.get(); }
  engine::ProgressTimer* getExpBar() const { return expBar_.get(); }
  engine::Menu* getCoinsMenu() const { return coinsMenu_.get(); }

 private:
  GameScene* scene_ = nullptr;
  engine::RefPtr<engine::Menu> menu_;
  engine::RefPtr<engine::MenuItemImage> btnJackpot_, btnNoJackpot_;
  engine::RefPtr<engine::Sprite> jackpotAnimation_;
  engine::RefPtr<engine::Label> lblJackpot_, lblCoins_, lblLevel_;
  engine::RefPtr<engine::Sprite> coinsLayer_;
  engine::RefPtr<engine::Menu> coinsMenu_;
  engine::RefPtr<engine::ProgressTimer> expBar_;
};
