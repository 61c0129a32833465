/*
 * Builds the menu that overlay popups put their buttons in, ready to take touches as soon as it is
 * created.
 */
#include "Classes/layers/OverlayMenu.h"

#include "Classes/layers/OverlayLayer.h"

engine::RefPtr<OverlayMenu> OverlayMenu::create() { return createWithArray({}); }

engine::RefPtr<OverlayMenu> OverlayMenu::createWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items) {
  engine::RefPtr<OverlayMenu> menu = engine::RefPtr<OverlayMenu>::adopt(new OverlayMenu());
  if (!menu->initWithArray(items)) return nullptr;
  return menu;
}

bool OverlayMenu::initWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items) {
  if (!engine::Menu::initWithArray(items)) return false;
  // Lower values are asked first: -2147483647 comes before the overlay's -2147483646, which would
  // otherwise claim the touch.
  setTouchPriority(OverlayLayer::kMenuTouchPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  setPosition(0.0f, 0.0f);
  return true;
}
