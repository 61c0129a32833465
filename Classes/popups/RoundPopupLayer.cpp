#include "Classes/popups/RoundPopupLayer.h"

#include <climits>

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
  if (visible && !built_ && !closed_) buildNow();
}

void RoundPopupLayer::buildNow() {
  if (built_) return;
  built_ = true;
  buildContent();
}

engine::MenuItemImage* RoundPopupLayer::getButton(const std::string& name) const {
  return dynamic_cast<engine::MenuItemImage*>(menu_->getChildByName(name));
}

engine::MenuItemImage* RoundPopupLayer::addButton(const std::string& name, const engine::Vec2& fallback,
                                                  std::function<void()> action) {
  auto item = RoundTheme::button(name, fallback, [action](engine::Ref*) {
    if (action) action();
  });
  menu_->addChild(item);
  return item.get();
}

engine::MenuItemImage* RoundPopupLayer::addButtonAt(const std::string& name, const engine::Vec2& position,
                                                    std::function<void()> action) {
  engine::MenuItemImage* item = addButton(name, position, std::move(action));
  if (item) item->setPosition(position);
  return item;
}

void RoundPopupLayer::after(float seconds, std::function<void()> fn) {
  runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn))));
}

void RoundPopupLayer::close() {
  if (closed_) return;
  closed_ = true;
  // Removing the popup may drop the last reference while its own action or button runs.
  engine::RefPtr<RoundPopupLayer> self(this);
  Continuation next = std::move(continuation_);
  stopAllActions();
  hide(true);
  if (next && (!guard_ || guard_())) next();
}
