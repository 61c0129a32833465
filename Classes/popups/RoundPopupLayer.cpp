/*
 * Gives the round's popups content built on demand, named controls and a close that takes effect
 * once. init() makes only the menu; the first setVisible(true) calls the subclass's
 * buildContent(), so values can be set between creation and showing. close() hides the popup and
 * then runs the continuation, if the guard allows it.
 */
#include "Classes/popups/RoundPopupLayer.h"

#include <array>
#include <climits>
#include <string>

#include "Classes/layers/RoundTheme.h"
#include "engine/actions/Actions.h"

bool RoundPopupLayer::init() {
  if (!OverlayLayer::init()) return false;
  menu_ = engine::Menu::create();
  menu_->setPosition(0.0f, 0.0f);
  // Below the overlay's own priority: the popup's buttons see touches first.
  menu_->setTouchPriority(OverlayLayer::kMenuTouchPriority);
  addChild(menu_, 10);
  return true;
}

void RoundPopupLayer::setVisible(bool visible) {
  OverlayLayer::setVisible(visible);
  // A popup closed before it was ever visible never builds its content.
  if (visible && !built_ && !closed_) buildNow();
}

void RoundPopupLayer::buildNow() {
  if (built_) return;
  // Set before the call, so that a setVisible(true) from inside buildContent() cannot build a
  // second time.
  built_ = true;
  buildContent();
}

engine::MenuItemImage* RoundPopupLayer::getButton(const std::string& name) const {
  // Null when no child has the name, and also when the name belongs to a switch.
  return dynamic_cast<engine::MenuItemImage*>(menu_->getChildByName(name));
}

engine::MenuItemImage* RoundPopupLayer::addButton(const std::string& name, const engine::Vec2& fallback,
                                                  std::function<void()> action) {
  auto item = RoundTheme::button(name, fallback, [action](engine::Ref*) {
    if (action) action();
  });
  menu_->addChild(item);
  // The menu holds the item; the pointer returned is borrowed and must not outlive it.
  return item.get();
}

engine::MenuItemToggle* RoundPopupLayer::getSwitch(const std::string& name) const {
  return dynamic_cast<engine::MenuItemToggle*>(menu_->getChildByName(name));
}

engine::MenuItemToggle* RoundPopupLayer::addSwitch(const std::string& name, const engine::Vec2& fallback,
                                                   std::function<void(bool on)> action) {
  const std::array<std::string, 3> pictures = RoundTheme::images(name);
  // Pressed, each state previews the other.
  auto state = [](const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto image = engine::MenuItemImage::create(normal, pressed, disabled, nullptr);
    if (!image) image = engine::MenuItemImage::create("", "", "", nullptr);
    // A theme without the pictures still gets a switch that can be tapped.
    if (image && (image->getContentSize().width <= 0.0f || image->getContentSize().height <= 0.0f))
      image->setContentSize(engine::Size(RoundTheme::kFallbackButtonSize, RoundTheme::kFallbackButtonSize));
    return image;
  };
  auto off = state(pictures[0], pictures[1], pictures[2]);
  // Pictures a, b, c give an off state of a (b while pressed) and an on state of b (a while
  // pressed); both use c when disabled. The order in the toggle matters: index 1 is on.
  auto on = state(pictures[1], pictures[0], pictures[2]);
  if (!off || !on) return nullptr;
  auto item = engine::MenuItemToggle::create({off, on}, [action](engine::Ref* sender) {
    auto* toggle = static_cast<engine::MenuItemToggle*>(sender);
    if (action) action(toggle->getSelectedIndex() == 1);
  });
  if (!item) return nullptr;
  item->setName(name);
  item->setPosition(RoundTheme::position(name, fallback));
  menu_->addChild(item);
  return item.get();
}

engine::MenuItemImage* RoundPopupLayer::addButtonAt(const std::string& name, const engine::Vec2& position,
                                                    std::function<void()> action) {
  engine::MenuItemImage* item = addButton(name, position, std::move(action));
  // addButton() takes the position as a fallback only; setting it again makes it win over one from
  // the theme.
  if (item) item->setPosition(position);
  return item;
}

// The wait is an action of this popup, so close(), which stops all actions, cancels it.
void RoundPopupLayer::after(float seconds, std::function<void()> fn) {
  runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn))));
}

void RoundPopupLayer::close() {
  // A second tap, or a timer after a tap, ends here, so the continuation runs at most once.
  if (closed_) return;
  closed_ = true;
  // Removing the popup may drop the last reference while its own action or button runs.
  engine::RefPtr<RoundPopupLayer> self(this);
  // Moved to a local, so the member no longer holds what the continuation captured.
  Continuation next = std::move(continuation_);
  stopAllActions();
  hide(true);
  // Runs after hiding, so the continuation starts with this popup already closed. A guard that
  // returns false drops the continuation but does not keep the popup open; no guard counts as
  // consent.
  if (next && (!guard_ || guard_())) next();
}
