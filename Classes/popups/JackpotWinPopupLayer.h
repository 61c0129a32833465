#pragma once

#include "Classes/popups/RoundPopupLayer.h"
#include "engine/nodes/Label.h"

// Shows the jackpot just won ("textJackpotEarn" with the amount) and the upgrade hint
// ("textJackpotWinUpgrade" with its number); "btnJackpotCollect" closes it and runs its
// continuation (the room's doActionAutoSpin). Created by GameScene when the jackpot-won
// announcement closes; main thread.
class JackpotWinPopupLayer : public RoundPopupLayer {
 public:
  static engine::RefPtr<JackpotWinPopupLayer> create(double amount, int upgradeNumber);
  bool init(double amount, int upgradeNumber);
  double getAmount() const { return amount_; }
  // Null until the popup has been shown.
  engine::Label* getEarnLabel() const { return earnLabel_.get(); }

 protected:
  void buildContent() override;

 private:
  double amount_ = 0.0;
  int upgradeNumber_ = 0;
  engine::RefPtr<engine::Label> earnLabel_;
};
