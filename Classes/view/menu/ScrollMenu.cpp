/*
 * A menu that activates an item only if the touch still counts as a tap when it ends. tap_ judges
 * this from the move steps and a hold timer, while the engine's menu handles selection.
 */
#include "Classes/view/menu/ScrollMenu.h"

#include "engine/platform/Console.h"
#include "engine/touch/Touch.h"

namespace {
const char* const kCancelTapKey = "ScrollMenu::cancelTap";
}

engine::RefPtr<ScrollMenu> ScrollMenu::create() { return createWithArray({}); }

engine::RefPtr<ScrollMenu> ScrollMenu::createWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items) {
  auto menu = engine::RefPtr<ScrollMenu>::adopt(new ScrollMenu());
  if (!menu->initWithArray(items)) return nullptr;
  return menu;
}

bool ScrollMenu::initWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items) {
  if (!GameUtils::KVMenu::initWithArray(items)) return false;
  setTouchPriority(kTouchPriority);
  setSwallowsTouches(true);
  return true;
}

bool ScrollMenu::onTouchBegan(engine::Touch* touch) {
  tap_.begin();
  // Any earlier timer is removed first, so the hold time counts from this touch.
  unschedule(kCancelTapKey);
  scheduleOnce([this](float) { cancelTap(); }, TapTracker::kHoldSeconds, kCancelTapKey);
  const bool claimed = engine::Menu::onTouchBegan(touch);
  if (!claimed) unschedule(kCancelTapKey);
  return claimed;
}

void ScrollMenu::onTouchMoved(engine::Touch* touch) {
  const engine::Vec2 delta = touch->getDelta();
  tap_.move(delta.x, delta.y);
  engine::Menu::onTouchMoved(touch);
}

void ScrollMenu::onTouchEnded(engine::Touch* touch) {
  (void)touch;
  unschedule(kCancelTapKey);
  if (state_ != State::TrackingTouch) {
    engine::Console::messageBox("ScrollMenu: a touch ended while none was tracked", "Assert error");
    return;
  }
  state_ = State::Waiting;
  // State and selection are reset before activate, so a callback finds the menu ready for a new
  // touch. The local reference keeps the item alive meanwhile.
  engine::RefPtr<engine::MenuItem> item = std::move(selectedItem_);
  if (!item) return;
  item->unselected();
  if (tap_.isAlive()) item->activate();
}

void ScrollMenu::onTouchCancelled(engine::Touch* touch) {
  unschedule(kCancelTapKey);
  engine::Menu::onTouchCancelled(touch);
}

// Ends only the tap; the menu goes on tracking the touch until it ends or is cancelled.
void ScrollMenu::cancelTap() { tap_.cancel(); }
