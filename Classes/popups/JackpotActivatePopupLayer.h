#pragma once

#include "Classes/popups/RoundPopupLayer.h"

// Explains a jackpot that has just been triggered; "btnJackpotStart" closes it and runs its
// continuation (the room's doCallbackTriggerJackpot). Created by GameScene when the
// jackpot-triggered announcement closes; main thread.
class JackpotActivatePopupLayer : public RoundPopupLayer {
 public:
  static engine::RefPtr<JackpotActivatePopupLayer> create();
  bool init() override;

 protected:
  void buildContent() override;
};
