/*
 * A list for overlay popups that decides itself what counts as a tap on a row. onTouchBegan resets
 * the tap state and starts a timer; the timer or too much vertical movement sets
 * cellTouchCancelled_, and onTouchEnded reports the row to the delegate only if that flag is still
 * clear. The base class handles the dragging.
 */
#include "Classes/layers/OverlayTableView.h"

#include <cmath>

#include "Classes/layers/OverlayLayer.h"
#include "engine/touch/Touch.h"
#include "libs/GameUtils/include/GameConfigs.h"

namespace {
constexpr const char* kCancelKey = "OverlayTableView::cancelCellTouch";
}

engine::RefPtr<OverlayTableView> OverlayTableView::create(engine::TableViewDataSource* dataSource,
                                                          const engine::Size& viewSize, bool canScroll) {
  engine::RefPtr<OverlayTableView> table = engine::RefPtr<OverlayTableView>::adopt(new OverlayTableView());
  table->canScroll_ = canScroll;
  if (!table->initWithViewSize(viewSize)) return nullptr;
  // The data source has to be in place before reloadData, which fills the list from it.
  table->setDataSource(dataSource);
  table->setTouchPriority(OverlayLayer::kMenuTouchPriority);
  table->setSwallowsTouches(true);
  table->setTouchEnabled(true);
  table->reloadData();
  return table;
}

bool OverlayTableView::isInShiftedRect(const engine::Vec2& location) const {
  // The scene moves its 480 x 320 content into the middle of the design area; the view's
  // rectangle moves with it.
  auto config = GameUtils::GameConfigs::getInstance();
  const float ox = static_cast<float>((config->getDesignedWidth() - 480) / 2);
  const float oy = static_cast<float>((config->getDesignedHeight() - 320) / 2);
  const engine::Vec2 at = getPosition();
  const engine::Size size = getViewSize();
  // The edges count as inside. With a design width of 568 the shift is 44, so a view at x = 100
  // and 200 wide takes touches from 144 to 344.
  return location.x >= at.x + ox && location.x <= at.x + size.width + ox && location.y >= at.y + oy &&
         location.y <= at.y + size.height + oy;
}

bool OverlayTableView::onTouchBegan(engine::Touch* touch) {
  if (!isInShiftedRect(touch->getLocation())) return false;
  verticalMove_ = 0.0f;
  horizontalMove_ = 0.0f;
  cellTouchCancelled_ = false;
  last_ = touch->getLocation();
  // Holding the finger still also ends the tap: after kTapSeconds the timer sets the flag. The key
  // lets the end of the touch remove the timer.
  scheduleOnce([this](float) { cancelCellTouch(); }, kTapSeconds, kCancelKey);
  engine::TableView::onTouchBegan(touch);
  return isVisible();
}

void OverlayTableView::onTouchMoved(engine::Touch* touch) {
  const engine::Vec2 at = touch->getLocation();
  const float dy = std::fabs(at.y - last_.y);
  verticalMove_ += dy;
  horizontalMove_ += std::fabs(at.x - last_.x);
  last_ = at;
  // The sum counts distance travelled, not the distance from the start: six steps of 4 points up
  // and down give 24 and cancel the tap, though no step passes 5.
  if (dy > kStepLimit || verticalMove_ > kMoveLimit) cellTouchCancelled_ = true;
  if (canScroll_) engine::TableView::onTouchMoved(touch);
}

void OverlayTableView::onTouchEnded(engine::Touch* touch) {
  // Without this a timer left from a quick tap could cancel the next touch too early.
  unschedule(kCancelKey);
  if (isVisible() && !cellTouchCancelled_ && getDelegate() != nullptr)
    if (engine::TableViewCell* cell = cellForTouch(touch)) getDelegate()->tableCellTouched(this, cell);
  // The tap is decided here; the base only lets go of the touch and the drag.
  engine::TableView::onTouchCancelled(touch);
}

void OverlayTableView::onTouchCancelled(engine::Touch* touch) {
  unschedule(kCancelKey);
  engine::TableView::onTouchCancelled(touch);
}
