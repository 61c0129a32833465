#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"

namespace GameUtils {

// The game's menu: the engine's menu with touch handling on, whose items keep the
// positions they were given (the menu stays at the origin instead of the window centre)
// and are added with z-orders 0, 1, 2, ... in the order given. Main thread.
class KVMenu : public engine::Menu {
 public:
  static engine::RefPtr<KVMenu> create();
  static engine::RefPtr<KVMenu> createWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items);

  bool initWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items) override;

 protected:
  KVMenu() = default;
};

}  // namespace GameUtils
