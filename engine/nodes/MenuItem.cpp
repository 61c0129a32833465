#include "engine/nodes/MenuItem.h"

namespace engine {

RefPtr<MenuItem> MenuItem::create(Callback callback) { return makeInitialised<MenuItem>(std::move(callback)); }

bool MenuItem::init() { return init(nullptr); }

bool MenuItem::init(Callback callback) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  callback_ = std::move(callback);
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  RefPtr<Ref> self(this);  // the action may remove the item from its menu
  Callback callback = callback_;
  callback(this);
}

}  // namespace engine
