#include "Classes/layers/OverlayTableView.h"

#include <cmath>

#include "Classes/layers/OverlayLayer.h"
#include "engine/touch/Touch.h"

namespace {
constexpr const char* kCancelKey = "OverlayTableView::cancelCellTouch";
}

engine::RefPtr<OverlayTableView> OverlayTableView::create(engine::TableViewDataSource* dataSource,
                                                          const engine::Size& viewSize, bool canScroll) {
  engine::RefPtr<OverlayTableView> table = engine::RefPtr<OverlayTableView>::adopt(new OverlayTableView());
  table->canScroll_ = canScroll;
  if (!table->initWithViewSize(viewSize)) return nullptr;
  table->setDataSource(dataSource);
  table->setTouchPriority(OverlayLayer::kMenuTouchPriority);
  table->setSwallowsTouches(true);
  table->setTouchEnabled(true);
  table->reloadData();
  return table;
}

bool OverlayTableView::onTouchBegan(engine::Touch* touch) {
  if (!isVisible() || !engine::TableView::onTouchBegan(touch)) return false;
  verticalMove_ = 0.0f;
  horizontalMove_ = 0.0f;
  cellTouchCancelled_ = false;
  last_ = touch->getLocation();
  pressed_ = engine::RefPtr<engine::TableViewCell>(cellForTouch(touch));
  scheduleOnce([this](float) { cancelCellTouch(); }, kTapSeconds, kCancelKey);
  return true;
}

void OverlayTableView::onTouchMoved(engine::Touch* touch) {
  const engine::Vec2 at = touch->getLocation();
  const float dy = std::fabs(at.y - last_.y);
  verticalMove_ += dy;
  horizontalMove_ += std::fabs(at.x - last_.x);
  last_ = at;
  if (dy > kStepLimit || verticalMove_ > kMoveLimit) cellTouchCancelled_ = true;
  if (canScroll_) engine::TableView::onTouchMoved(touch);
}

void OverlayTableView::onTouchEnded(engine::Touch* touch) {
  unschedule(kCancelKey);
  engine::RefPtr<engine::TableViewCell> cell = std::move(pressed_);
  if (isVisible() && !cellTouchCancelled_ && cell && cellForTouch(touch) == cell.get() && getDelegate() != nullptr)
    getDelegate()->tableCellTouched(this, cell.get());
  // The tap is decided here; the base only lets go of the touch and the drag.
  engine::TableView::onTouchCancelled(touch);
}

void OverlayTableView::onTouchCancelled(engine::Touch* touch) {
  unschedule(kCancelKey);
  pressed_ = nullptr;
  engine::TableView::onTouchCancelled(touch);
}
