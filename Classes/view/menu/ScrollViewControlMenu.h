#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/MenuItem.h"
#include "libs/GameUtils/include/KVMenu.h"

// The next and previous page buttons of a paged view; the pager enables and disables them
// as it reaches its first and last pages. Created by the lobby's room frame; main thread.
class ScrollViewControlMenu : public GameUtils::KVMenu {
 public:
  static engine::RefPtr<ScrollViewControlMenu> create();

  // Each button is added with its own z-order and tag: the next button 1, the previous 2.
  void setNextBtn(engine::RefPtr<engine::MenuItem> item);
  void setPreviousBtn(engine::RefPtr<engine::MenuItem> item);
  engine::MenuItem* getNextBtn() const { return next_.get(); }
  engine::MenuItem* getPreviousBtn() const { return previous_.get(); }

  void enabledNextBtn() { setEnabled(next_.get(), true); }
  void disabledNextBtn() { setEnabled(next_.get(), false); }
  void enabledPreviousBtn() { setEnabled(previous_.get(), true); }
  void disabledPreviousBtn() { setEnabled(previous_.get(), false); }

  static constexpr int kNextTag = 1;
  static constexpr int kPreviousTag = 2;

 protected:
  ScrollViewControlMenu() = default;

 private:
  static void setEnabled(engine::MenuItem* item, bool enabled) {
    if (item != nullptr) item->setEnabled(enabled);
  }
  engine::RefPtr<engine::MenuItem> next_;
  engine::RefPtr<engine::MenuItem> previous_;
};
