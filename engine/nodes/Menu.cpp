/*
 * Follows one touch across a set of items and activates the item under it on release. A touch that
 * begins on an item moves state_ from Waiting to TrackingTouch; moves shift the highlight, and an
 * end or a cancel returns to Waiting. selectedItem_ holds the highlighted item, or null while the
 * finger is between items. The align methods only set child positions, so they must be called
 * again after items are added or resized.
 */
#include "engine/nodes/Menu.h"

#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"

namespace engine {

RefPtr<Menu> Menu::create() { return createWithArray({}); }

RefPtr<Menu> Menu::createWithArray(const std::vector<RefPtr<MenuItem>>& items) {
  RefPtr<Menu> menu = RefPtr<Menu>::adopt(new Menu());
  if (!menu->initWithArray(items)) return nullptr;
  return menu;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<RefPtr<MenuItem>>& items) {
  if (!Layer::init()) return false;
  setTouchPriority(kDefaultTouchPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  const Size& win = Director::getInstance().getWinSize();
  setAnchorPoint(Vec2());
  // With a zero anchor at the window's centre, item positions count from the middle of the screen.
  setPosition(Vec2(win.width * 0.5f, win.height * 0.5f));
  int z = 0;
  for (const auto& item : items) {
    if (item) addChild(item, z);
    // Null entries are skipped but still use up a z value, so z matches the index in the array.
    ++z;
  }
  return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
  const auto& children = getChildren();
  // Goes from last to first, so where items overlap the later child wins.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(it->get());
    if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
    // Testing in the item's own space takes its position, scale and rotation into account.
    Vec2 local = item->convertToNodeSpace(touch->getLocation());
    const Size& size = item->getContentSize();
    if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
  // While one touch is tracked, a second one is refused.
  if (state_ != State::Waiting || !enabled_ || !isVisibleInTree()) return false;
  MenuItem* item = itemForTouch(touch);
  if (item == nullptr) return false;
  selectedItem_ = RefPtr<MenuItem>(item);
  item->selected();
  state_ = State::TrackingTouch;
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  if (state_ != State::TrackingTouch) return;
  MenuItem* item = itemForTouch(touch);
  // Staying on the same item, or staying outside them all, changes nothing, so selected() is not
  // repeated.
  if (item == selectedItem_.get()) return;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = RefPtr<MenuItem>(item);
  if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch*) {
  if (state_ != State::TrackingTouch) return;
  // State and selection are cleared before activate(), whose handler may take the menu off the
  // scene: onExit() then finds nothing to cancel. The local reference keeps the item alive through
  // the call.
  state_ = State::Waiting;
  RefPtr<MenuItem> item = std::move(selectedItem_);
  if (item) {
    item->unselected();
    item->activate();
  }
}

void Menu::onTouchCancelled(Touch*) {
  if (state_ != State::TrackingTouch) return;
  state_ = State::Waiting;
  if (RefPtr<MenuItem> item = std::move(selectedItem_)) item->unselected();
}

void Menu::onExit() {
  // Leaving the scene in mid-touch removes the highlight without activating, and leaves the menu
  // ready for a new touch.
  if (state_ == State::TrackingTouch) onTouchCancelled(nullptr);
  Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
  // Starting at -padding cancels the one gap too many. Heights 40 and 20 with padding 10 give 70,
  // so y starts at 35 and the items sit at 15 and -25, which centres the column for items anchored
  // at their middle.
  float height = -padding;
  for (const auto& child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
  float y = height / 2.0f;
  for (const auto& child : getChildren()) {
    float h = child->getContentSize().height * child->getScaleY();
    child->setPosition(Vec2(0, y - h / 2.0f));
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontally(float padding) {
  float width = -padding;
  for (const auto& child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
  // Runs left to right from the negative half: widths 40 and 20 with padding 10 start at -35 and
  // give x = -15 and 25.
  float x = -width / 2.0f;
  for (const auto& child : getChildren()) {
    float w = child->getContentSize().width * child->getScaleX();
    child->setPosition(Vec2(x + w / 2.0f, 0));
    x += w + padding;
  }
}

}  // namespace engine
