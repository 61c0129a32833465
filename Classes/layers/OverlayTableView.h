#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/TableView.h"

// The scrolling list inside overlay popups (the coin shop, achievements, more games). It
// registers one value below the overlays' touch priority, so it sees a touch before the
// overlay that holds it, and claims only touches inside its rectangle as the shifted scene
// shows it. A list that cannot scroll stays still under a drag. A touch is a
// tap on a row only when it moved little (no step over 5 points and under 20 points in all
// vertically) and was let go within 0.3 second.
//
// Created by the popup that shows it (which sets the delegate); main thread.
class OverlayTableView : public engine::TableView {
 public:
  static constexpr float kStepLimit = 5.0f;
  static constexpr float kMoveLimit = 20.0f;
  static constexpr float kTapSeconds = 0.3f;

  static engine::RefPtr<OverlayTableView> create(engine::TableViewDataSource* dataSource, const engine::Size& viewSize,
                                                 bool canScroll);

  bool getCanScroll() const { return canScroll_; }
  void setCanScroll(bool canScroll) { canScroll_ = canScroll; }
  void cancelCellTouch() { cellTouchCancelled_ = true; }
  bool isCellTouchCancelled() const { return cellTouchCancelled_; }

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

 private:
  // Inside the view's rectangle (its position and view size) moved by the scene's shift.
  bool isInShiftedRect(const engine::Vec2& location) const;

  bool canScroll_ = true;
  float verticalMove_ = 0.0f;
  float horizontalMove_ = 0.0f;
  bool cellTouchCancelled_ = false;
  engine::Vec2 last_;
};
