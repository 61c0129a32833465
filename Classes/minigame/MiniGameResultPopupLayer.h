#pragma once

#include <string>

#include "Classes/popups/RoundPopupLayer.h"
#include "engine/nodes/Label.h"

// What a finished mini-game paid, shown by the room scene on its return: the points, the
// coins per line, the friends bonus and the total. "minigameBtnBacktoGame" closes it and
// the round goes on (free spins resume); "minigameBtnShare" posts the result to the
// player's wall (or offers the sign-in) and then goes on the same way.
//
// Created by GameScene when it pays a mini-game; main thread.
class MiniGameResultPopupLayer : public RoundPopupLayer {
 public:
  static engine::RefPtr<MiniGameResultPopupLayer> create();
  bool init() override;

  void updateMiniGameResult(int points, double coinsPerLine, double friendsBonus, double total);
  void closeTapped();
  void shareTapped();

  double getTotal() const { return totalAmount_; }
  engine::Label* getPointsLabel() const { return points_.get(); }
  engine::Label* getCoinsPerLineLabel() const { return coinsPerLine_.get(); }
  engine::Label* getFriendsBonusLabel() const { return friendsBonus_.get(); }
  engine::Label* getTotalLabel() const { return total_.get(); }

 protected:
  void buildContent() override;

 private:
  double totalAmount_ = 0.0;
  engine::RefPtr<engine::Label> points_, coinsPerLine_, friendsBonus_, total_;
};
