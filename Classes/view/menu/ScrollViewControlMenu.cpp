/*
 * Builds an empty menu and swaps its two page buttons; the old button leaves the menu before the
 * new one takes over its tag, and a null item simply empties that slot.
 */
#include "Classes/view/menu/ScrollViewControlMenu.h"

engine::RefPtr<ScrollViewControlMenu> ScrollViewControlMenu::create() {
  auto menu = engine::RefPtr<ScrollViewControlMenu>::adopt(new ScrollViewControlMenu());
  if (!menu->initWithArray({})) return nullptr;
  return menu;
}

void ScrollViewControlMenu::setNextBtn(engine::RefPtr<engine::MenuItem> item) {
  if (next_) removeChild(next_.get(), true);
  next_ = std::move(item);
  if (next_) addChild(next_.get(), kNextTag, kNextTag);
}

void ScrollViewControlMenu::setPreviousBtn(engine::RefPtr<engine::MenuItem> item) {
  if (previous_) removeChild(previous_.get(), true);
  previous_ = std::move(item);
  if (previous_) addChild(previous_.get(), kPreviousTag, kPreviousTag);
}
