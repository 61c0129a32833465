#pragma once

#include "Classes/popups/RoundPopupLayer.h"

// Announces a new player level: the coins earned, the new largest coin step and the level,
// with a share switch; "btnLevelUpCollect" posts (switch on, signed in), offers the sign-in
// (switch on, signed out) or just goes on. Going on closes it and runs its continuation
// (the room's doCallbackLevelUp by default).
//
// Created by the level-up handling of the room scene; main thread.
class LevelUpPopupLayer : public RoundPopupLayer {
 public:
  static engine::RefPtr<LevelUpPopupLayer> create();
  bool init() override;

  void updateValues(int level, double coins, double maxBet);
  int getLevel() const { return level_; }
  double getCoins() const { return coins_; }
  double getMaxBet() const { return maxBet_; }
  bool isShareOn() const { return shareOn_; }

  void collectTapped();

 protected:
  void buildContent() override;

 private:
  int level_ = 0;
  double coins_ = 0.0;
  double maxBet_ = 0.0;
  bool shareOn_ = false;
};
