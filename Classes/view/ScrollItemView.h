#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/ScrollView.h"

class ScrollViewControlMenu;

// A horizontally paged view: the content does not follow the finger; a swipe whose last
// move step went more than 10 points right turns back a page, more than 10 points left on
// a page, anything less stays. focusItem() slides the content to a page in 0.2 second,
// keeps the control menu's previous and next buttons enabled only where there is a page to
// go to, tells the selection listener and plays the page sound.
//
// Created by the lobby's room frame with the container of the tiles; main thread.
class ScrollItemView : public engine::ScrollView {
 public:
  using SelectionListener = std::function<void(int page)>;
  static constexpr float kPageSeconds = 0.2f;

  static engine::RefPtr<ScrollItemView> create(int pageCount, const engine::Size& viewSize,
                                               const engine::Size& pageSize, engine::RefPtr<engine::Node> container,
                                               SelectionListener listener = nullptr);
  bool init(int pageCount, const engine::Size& viewSize, const engine::Size& pageSize,
            engine::RefPtr<engine::Node> container, SelectionListener listener);

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  // Pages outside 0 ... count - 1 are ignored.
  void focusItem(int page);
  void nextSelection() { focusItem(currentSelection_ + 1); }
  void previousSelection() { focusItem(currentSelection_ - 1); }
  int getCurrentSelection() const { return currentSelection_; }
  int getItemCount() const { return pageCount_; }

  // Keeps the menu and brings its buttons in line with the current page.
  void setControlMenu(ScrollViewControlMenu* menu);
  ScrollViewControlMenu* getControlMenu() const { return controlMenu_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // -1 previous, +1 next, 0 none: the last swipe's verdict.
  int getLastSwipeDirection() const { return lastSwipe_; }

 protected:
  ScrollItemView() = default;

 private:
  void refreshControlButtons();
  // The view's rectangle in world space, from its world position, edges included.
  bool beganInside() const;

  engine::Vec2 lastDelta_;
  engine::Vec2 touchBegan_;
  int pageCount_ = 0;
  int currentSelection_ = 0;
  engine::Size pageSize_;
  ScrollViewControlMenu* controlMenu_ = nullptr;  // a sibling in the room frame, which owns it
  SelectionListener listener_;
  bool enabled_ = false;
  int lastSwipe_ = 0;
};
