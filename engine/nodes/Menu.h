#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/MenuItem.h"
#include "engine/scene/Layer.h"

namespace engine {

class Touch;

// A layer of menu items that turns touches into button presses. A touch that begins on
// an enabled, visible item claims the touch (and, swallowing, hides it from handlers
// after the menu) and selects the item; moving the finger selects whichever item is under
// it; an item is activated when the touch ends on it. A touch that begins on no item is
// left to others. Registered at `kDefaultTouchPriority` unless told otherwise.
//
// Like a layer the size of the window, placed with its origin at the window centre, so
// an item at (0, 0) sits in the middle of the screen. Items are added as children.
// Subclasses may override the touch handlers and use the tracking state. Main thread.
class Menu : public Layer {
 public:
  static constexpr int kDefaultTouchPriority = -128;
  enum class State { Waiting, TrackingTouch };

  static RefPtr<Menu> create();
  static RefPtr<Menu> createWithArray(const std::vector<RefPtr<MenuItem>>& items);
  template <typename... Items>
  static RefPtr<Menu> create(const RefPtr<Items>&... items) {
    return createWithArray({RefPtr<MenuItem>(items)...});
  }

  bool init() override;
  virtual bool initWithArray(const std::vector<RefPtr<MenuItem>>& items);

  void addItem(const RefPtr<MenuItem>& item) { addChild(item); }
  // Off: touches are not claimed.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  void alignItemsVertically(float padding = 5.0f);
  void alignItemsHorizontally(float padding = 5.0f);

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void onExit() override;

  State getState() const { return state_; }
  MenuItem* getSelectedItem() const { return selectedItem_.get(); }

 protected:
  // The topmost enabled, visible item under the touch, or null.
  MenuItem* itemForTouch(Touch* touch) const;

  State state_ = State::Waiting;
  RefPtr<MenuItem> selectedItem_;

 private:
  bool enabled_ = true;
};

}  // namespace engine
