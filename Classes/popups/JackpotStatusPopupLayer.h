#pragma once

#include "Classes/popups/RoundPopupLayer.h"
#include "engine/nodes/Label.h"

// The time left of the room's running jackpot ("%d:%02d:%02d", refreshed every second,
// stopping at 0:00:00); "btnJackpotOk" closes it. Opened from the room header; main thread.
class JackpotStatusPopupLayer : public RoundPopupLayer {
 public:
  static engine::RefPtr<JackpotStatusPopupLayer> create(int roomId);
  bool init(int roomId);
  void refresh();
  engine::Label* getTimeLabel() const { return label_.get(); }

 protected:
  void buildContent() override;

 private:
  int roomId_ = 0;
  engine::RefPtr<engine::Label> label_;
};
