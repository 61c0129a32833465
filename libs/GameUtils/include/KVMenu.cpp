/*
 * Builds menus whose items keep their own coordinates; both factories run the same initialisation
 * and return null when it fails.
 */
#include "libs/GameUtils/include/KVMenu.h"

namespace GameUtils {

engine::RefPtr<KVMenu> KVMenu::create() { return createWithArray({}); }

engine::RefPtr<KVMenu> KVMenu::createWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items) {
  auto menu = engine::RefPtr<KVMenu>::adopt(new KVMenu());
  if (!menu->initWithArray(items)) return nullptr;
  return menu;
}

bool KVMenu::initWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items) {
  if (!engine::Menu::initWithArray(items)) return false;
  // Must follow the base initialisation, which would otherwise decide the position.
  setPosition(0.0f, 0.0f);
  return true;
}

}  // namespace GameUtils
