/*
 * Stacks sub-items as children on one spot, shows the one at index_, and passes press and enabled
 * state on to them. Visibility, size and position are set together in show(), which therefore runs
 * after a change of the list or the index.
 */
#include "engine/nodes/MenuItemToggle.h"

namespace engine {

RefPtr<MenuItemToggle> MenuItemToggle::create(std::vector<RefPtr<MenuItem>> items, Callback callback) {
  return makeInitialised<MenuItemToggle>(std::move(items), std::move(callback));
}

bool MenuItemToggle::init(std::vector<RefPtr<MenuItem>> items, Callback callback) {
  if (!MenuItem::init(std::move(callback))) return false;
  for (auto& item : items) addSubItem(std::move(item));
  return true;
}

void MenuItemToggle::addSubItem(RefPtr<MenuItem> item) {
  if (!item) return;
  item->setAnchorPoint(Vec2(0.5f, 0.5f));
  item->setEnabled(isEnabled());
  addChild(item);
  items_.push_back(std::move(item));
  show();
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
  if (index >= items_.size() || index == index_) return;
  // The old item is released while index_ still points at it; otherwise it would still look
  // pressed when its turn comes again.
  if (isSelected()) items_[index_]->unselected();
  index_ = index;
  show();
}

void MenuItemToggle::show() {
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->setVisible(i == index_);
  if (items_.empty()) return;
  const Size& size = items_[index_]->getContentSize();
  setContentSize(size);
  // With centred anchors, a shown item of 100 by 40 puts the sub-items at (50, 20).
  for (auto& item : items_) item->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
}

void MenuItemToggle::activate() {
  if (!isEnabled() || items_.empty()) return;
  // With three items, index 2 gives (2 + 1) % 3 = 0. With one item the index stays 0 and the
  // action still runs.
  setSelectedIndex((index_ + 1) % static_cast<unsigned>(items_.size()));
  MenuItem::activate();
}

void MenuItemToggle::selected() {
  MenuItem::selected();
  if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
  MenuItem::unselected();
  if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  for (auto& item : items_) item->setEnabled(enabled);
}

}  // namespace engine
