#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

class GameScene;

// The footer of the room screen: the bet buttons (lines, coins per line, bet max), the
// spin, automatic-spin and stop buttons, and the labels for the last win, the bet and the
// automatic spins left. Its buttons play their sound and call the room scene.
//
// Created by GameScene at room entry, a child of it; main thread.
class FooterFrameLayer : public engine::Layer {
 public:
  static engine::RefPtr<FooterFrameLayer> create(GameScene* scene);
  bool init(GameScene* scene);

  void updateLastWin(double amount);
  void updateBetLines(int lines);
  void updateBetConins(double coins);
  void updateBetCoinsTotal(double total);
  // Auto-spin mode shows the stop button and the counter, else spin and automatic spin.
  void updateSpinButton(bool autoMode);
  // Entering free spins shows the automatic-spin button disabled until the next enabling
  // (setAllButtonEnable), which gives it back.
  void updateAutoSpinButton(bool freeMode);
  void updateSpinCounter(int count);
  // Every button of the menu, then the automatic-spin and stop buttons always on.
  void setAllButtonEnable(bool enabled);

  engine::Menu* getMenu() const { return menu_.get(); }
  engine::MenuItemImage* getButton(const std::string& name) const;
  engine::Label* getLastWinLabel() const { return lblLastWin_.get(); }
  engine::Label* getBetLinesLabel() const { return lblBetLines_.get(); }
  engine::Label* getBetCoinsLabel() const { return lblBetCoins_.get(); }
  engine::Label* getBetTotalLabel() const { return lblBetTotal_.get(); }
  engine::Label* getSpinCounterLabel() const { return lblSpinCounter_.get(); }

 private:
  GameScene* scene_ = nullptr;
  engine::RefPtr<engine::Menu> menu_;
  engine::RefPtr<engine::MenuItemImage> btnLines_, btnCoins_, btnBetMax_, btnSpin_, btnSpinAuto_, btnSpinAutoStop_;
  engine::RefPtr<engine::Sprite> spinCounterBg_;
  engine::RefPtr<engine::Label> lblLastWin_, lblBetLines_, lblBetCoins_, lblBetTotal_, lblSpinCounter_;
};
