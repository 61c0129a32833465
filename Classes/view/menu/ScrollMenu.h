#pragma once

#include <vector>

#include "Classes/logic/lobby/TapTracker.h"
#include "engine/base/RefPtr.h"
#include "libs/GameUtils/include/KVMenu.h"

// A menu inside a paged view (the lobby's room tiles and their buttons): a touch activates
// its item only when it was a tap, not the start of a swipe. A finger held more than
// 0.3 second, or moved more than 10 points in one step or 80 in total, activates nothing,
// while the pager under it still sees the whole touch.
//
// Registered for single touches at priority 1, swallowing them. Created by the room tiles;
// main thread.
class ScrollMenu : public GameUtils::KVMenu {
 public:
  static constexpr int kTouchPriority = 1;

  static engine::RefPtr<ScrollMenu> create();
  static engine::RefPtr<ScrollMenu> createWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items);
  bool initWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items) override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  // The hold time ran out: the touch is no longer a tap.
  void cancelTap();
  bool isTapAlive() const { return tap_.isAlive(); }

 protected:
  ScrollMenu() = default;

 private:
  TapTracker tap_;
};
