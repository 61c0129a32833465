#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/MenuItem.h"

namespace engine {

// A switch made of several menu items, one shown at a time: each activation moves to the
// next item (wrapping) and then calls the action, so the action reads the new
// `getSelectedIndex()`. Selection, enabling and size follow the shown item. Main thread.
class MenuItemToggle : public MenuItem {
 public:
  MenuItemToggle() = default;
  static RefPtr<MenuItemToggle> create(std::vector<RefPtr<MenuItem>> items, Callback callback = nullptr);

  bool init(std::vector<RefPtr<MenuItem>> items, Callback callback);

  void addSubItem(RefPtr<MenuItem> item);
  const std::vector<RefPtr<MenuItem>>& getSubItems() const { return items_; }
  // Out-of-range indexes are ignored.
  void setSelectedIndex(unsigned index);
  unsigned getSelectedIndex() const { return index_; }
  MenuItem* getSelectedItem() const { return items_.empty() ? nullptr : items_[index_].get(); }

  void activate() override;
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 private:
  void show();

  std::vector<RefPtr<MenuItem>> items_;
  unsigned index_ = 0;
};

}  // namespace engine
