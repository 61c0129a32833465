#pragma once

#include "Classes/popups/RoundPopupLayer.h"
#include "engine/nodes/Label.h"

// Shows the jackpot just won ("textJackpotEarn" with the amount) and the upgrade hint
// ("textJackpotWinUpgrade" with its number); "btnJackpotCollect" closes it and runs its
// continuation (the room's doActionAutoSpin). Created by GameScene when the jackpot-won
// announcement closes; main thread.
class JackpotWinPopupLayer : public RoundPopupLayer {
 public:
  static engine::RefPtr<JackpotWinPopupLayer> create(float amount, int upgradeNumber);
  bool init(float amount, int upgradeNumber);
  float getAmount() const { return amount_; }
  // Null until the popup has been shown.
  engine::Label* getEarnLabel() const { return earnLabel_.get(); }

 protected:
  void buildContent() override;

 private:
  float amount_ = 0.0f;
  int upgradeNumber_ = 0;
  engine::RefPtr<engine::Label> earnLabel_;
};
