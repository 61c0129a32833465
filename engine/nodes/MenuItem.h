#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// A button of a `Menu`: a node with an action, an enabled flag and a selected state
// (true while a finger is down on it). The menu selects, unselects and activates it;
// activation calls the action with the item as sender, only while enabled. The anchor
// starts at the centre. Subclasses show pictures or a label for the states.
// Main thread.
class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  MenuItem() = default;
  static RefPtr<MenuItem> create(Callback callback = nullptr);

  bool init() override;
  bool init(Callback callback);

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // The item's area in its parent's (the menu's) space.
  Rect rect() const { return getBoundingBox(); }

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace engine
