/*
 * Lays cells out along one axis from positions_, a running sum of their sizes, and keeps cells in
 * the container for the visible stretch. reloadData() refills count_ and positions_ and settles
 * the offset; onScroll() then recycles cells that left the visible index range into freed_ and
 * asks the data source for those that entered. The touch handlers follow one pressed cell on top
 * of the scroll view's own drag tracking. After the number or size of rows changes, reloadData()
 * must run before the layout is right again.
 */
#include "engine/nodes/TableView.h"

#include <algorithm>

#include "engine/touch/Touch.h"

namespace engine {

RefPtr<TableView> TableView::create(TableViewDataSource* dataSource, const Size& viewSize, RefPtr<Node> container) {
  RefPtr<TableView> table = RefPtr<TableView>::adopt(new TableView());
  if (!table->initWithViewSize(viewSize, std::move(container))) return nullptr;
  table->setDataSource(dataSource);
  table->reloadData();
  return table;
}

bool TableView::initWithViewSize(const Size& viewSize, RefPtr<Node> container) {
  if (!ScrollView::initWithViewSize(viewSize, std::move(container))) return false;
  setDirection(Direction::Vertical);
  return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
  tableDelegate_ = delegate;
  // The same object is kept here with its full type for cell events and in the base class for
  // scroll events, so the two must change together.
  ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (order == fillOrder_) return;
  fillOrder_ = order;
  // The old offset means a different row in the other order, so the reload starts again from the
  // initial offset.
  laidOut_ = false;
  reloadData();
}

// Callers take the cell out of used_ first. The delegate hears of it while the cell still has its
// index and parent, and reset() clears the index only after that.
void TableView::recycle(const RefPtr<TableViewCell>& cell) {
  if (tableDelegate_ != nullptr) tableDelegate_->tableCellWillRecycle(this, cell.get());
  if (cell == touchedCell_) releaseTouchedCell();
  container_->removeChild(cell.get(), true);
  cell->reset();
  freed_.push_back(cell);
}

void TableView::reloadData() {
  std::vector<RefPtr<TableViewCell>> old;
  // Emptying used_ first means a delegate called from recycle() finds no half-removed cells
  // through cellAtIndex().
  old.swap(used_);
  for (const auto& cell : old) recycle(cell);
  count_ = dataSource_ != nullptr ? dataSource_->numberOfCellsInTableView(this) : 0;
  // Sizes 40, 60 and 50 give 0, 40, 100, 150: cell i runs from entry i to entry i + 1, and the
  // last entry is the total.
  positions_.assign(count_ + 1, 0.0f);
  for (std::size_t i = 0; i < count_; ++i) {
    Size s = dataSource_->tableCellSizeForIndex(this, i);
    // A negative size counts as zero, because the binary searches need positions_ never to
    // decrease.
    positions_[i + 1] = positions_[i] + std::max(0.0f, vertical() ? s.height : s.width);
  }
  updateContentSize();
  // Layout held back the cell update, so it runs once here with the final offset.
  onScroll();
}

void TableView::updateContentSize() {
  float total = positions_.empty() ? 0.0f : positions_.back();
  Size size = vertical() ? Size(viewSize_.width, total) : Size(total, viewSize_.height);
  inLayout_ = true;  // one layout after the offset is settled, not one per step
  setContentSize(size);
  if (!laidOut_) {
    laidOut_ = true;
    // a fresh top-down table shows its first row
    Vec2 start = vertical() && fillOrder_ == VerticalFillOrder::TopDown ? Vec2(0, minContainerOffset().y) : Vec2();
    setContentOffset(clampOffset(start));
  } else {
    relocateContainer(false);
  }
  inLayout_ = false;
}

float TableView::alongFromContent(const Vec2& p) const {
  if (!vertical()) return p.x;
  if (fillOrder_ == VerticalFillOrder::BottomUp) return p.y;
  // Content y grows upwards but a top-down list counts from the top: with a total of 150, y = 130
  // is 20 along the list.
  return (positions_.empty() ? 0.0f : positions_.back()) - p.y;
}

// Needs count_ > 0, or the clamp limits would be reversed. With starts 0, 40, 100, a position of
// 40 gives cell 1, but cell 0 with `strict`, so a view that ends exactly at 40 does not load cell
// 1.
long TableView::indexAt(float along, bool strict) const {
  // last cell whose start is at or before `along` (strictly before with `strict`)
  auto end = positions_.begin() + static_cast<long>(count_);
  auto it = strict ? std::lower_bound(positions_.begin(), end, along) : std::upper_bound(positions_.begin(), end, along);
  long idx = static_cast<long>(it - positions_.begin()) - 1;
  return std::clamp(idx, 0L, static_cast<long>(count_) - 1);
}

void TableView::placeCell(TableViewCell* cell, std::size_t idx) const {
  cell->setAnchorPoint(Vec2());
  if (!vertical()) {
    cell->setPosition(Vec2(positions_[idx], 0));
  } else if (fillOrder_ == VerticalFillOrder::BottomUp) {
    cell->setPosition(Vec2(0, positions_[idx]));
  } else {
    // The anchor is the lower left corner, so the cell's end gives its y: with a total of 150,
    // cell 0 ending at 40 sits at y = 110.
    cell->setPosition(Vec2(0, positions_.back() - positions_[idx + 1]));
  }
}

void TableView::onScroll() {
  // During layout the offset and positions_ may not match yet, so cells are left alone until
  // reloadData() calls again.
  if (inLayout_ || container_ == nullptr || positions_.empty()) {
    ScrollView::onScroll();
    return;
  }
  // The part of the content inside the view, as a stretch along the list.
  Vec2 offset = getContentOffset();
  Vec2 lo(-offset.x, -offset.y);
  Vec2 hi = lo + Vec2(viewSize_.width, viewSize_.height);
  // Top-down with rows 40, 60, 50, a view 100 high and offset y = -50, the view covers content y
  // 50 to 150, which is 100 to 0 along the list; sorted, that is 0 to 100 and selects rows 0 and
  // 1.
  float a = alongFromContent(lo), b = alongFromContent(hi);
  float from = std::min(a, b), to = std::max(a, b);
  float total = positions_.back();
  // This empty range stands when nothing is visible: every used cell is recycled and the fill loop
  // does not run.
  long first = 0, last = -1;
  if (count_ > 0 && to > 0.0f && from < total) {
    first = indexAt(from, false);
    last = indexAt(to, true);
  }
  std::vector<RefPtr<TableViewCell>> keep;
  std::vector<RefPtr<TableViewCell>> gone;
  for (auto& cell : used_) (cell->getIdx() >= first && cell->getIdx() <= last ? keep : gone).push_back(cell);
  used_.swap(keep);
  // Recycling before filling lets the data source reuse these cells in the same pass.
  for (const auto& cell : gone) recycle(cell);
  for (long i = first; i <= last; ++i) {
    if (cellAtIndex(static_cast<std::size_t>(i)) == nullptr) updateCellAtIndex(static_cast<std::size_t>(i));
  }
  ScrollView::onScroll();
}

void TableView::updateCellAtIndex(std::size_t idx) {
  if (dataSource_ == nullptr || idx >= count_) return;
  auto at = std::find_if(used_.begin(), used_.end(), [idx](const RefPtr<TableViewCell>& c) {
    return c->getIdx() == static_cast<long>(idx);
  });
  if (at != used_.end()) {
    // Holds the cell across the erase. It enters the pool before the data source is asked, so the
    // same cell may come back.
    RefPtr<TableViewCell> old = *at;
    used_.erase(at);
    recycle(old);
  }
  RefPtr<TableViewCell> cell = dataSource_->tableCellAtIndex(this, idx);
  if (!cell) return;
  // a cell handed out by dequeueCell is no longer in the pool
  freed_.erase(std::remove(freed_.begin(), freed_.end(), cell), freed_.end());
  cell->setIdx(static_cast<long>(idx));
  placeCell(cell.get(), idx);
  if (cell->getParent() != container_.get()) {
    if (cell->getParent() != nullptr) cell->removeFromParent(false);
    container_->addChild(cell);
  }
  // Inserting at the lower bound keeps used_ sorted by index, which this search itself relies on.
  auto pos = std::lower_bound(used_.begin(), used_.end(), cell->getIdx(),
                              [](const RefPtr<TableViewCell>& c, long i) { return c->getIdx() < i; });
  used_.insert(pos, cell);
}

// Hands out the cell that has waited longest and drops the pool's reference to it.
RefPtr<TableViewCell> TableView::dequeueCell() {
  if (freed_.empty()) return nullptr;
  RefPtr<TableViewCell> cell = freed_.front();
  freed_.pop_front();
  return cell;
}

TableViewCell* TableView::cellAtIndex(std::size_t idx) const {
  for (const auto& cell : used_)
    if (cell->getIdx() == static_cast<long>(idx)) return cell.get();
  return nullptr;
}

TableViewCell* TableView::cellForTouch(Touch* touch) const {
  if (count_ == 0 || container_ == nullptr) return nullptr;
  float along = alongFromContent(container_->convertToNodeSpace(touch->getLocation()));
  // indexAt() clamps, so without this test a touch past the last row would pick that row.
  if (along < 0.0f || along >= positions_.back()) return nullptr;
  return cellAtIndex(static_cast<std::size_t>(indexAt(along, false)));
}

Vec2 TableView::offsetForIndex(std::size_t idx) const {
  if (idx >= count_) return getContentOffset();
  if (!vertical()) return clampOffset(Vec2(-positions_[idx], 0));
  if (fillOrder_ == VerticalFillOrder::BottomUp) return clampOffset(Vec2(0, -positions_[idx]));
  // With a total of 150 and a view of 100, row 1 starting at 40 gives 100 - 110 = -10, which puts
  // its top edge at the top of the view.
  return clampOffset(Vec2(0, viewSize_.height - (positions_.back() - positions_[idx])));
}

void TableView::releaseTouchedCell() {
  // The member is given up before the callback, while the local reference keeps the cell alive
  // through it.
  RefPtr<TableViewCell> cell = std::move(touchedCell_);
  if (cell && tableDelegate_ != nullptr) tableDelegate_->tableCellUnhighlight(this, cell.get());
}

bool TableView::onTouchBegan(Touch* touch) {
  if (!ScrollView::onTouchBegan(touch)) return false;
  touchedCell_ = RefPtr<TableViewCell>(cellForTouch(touch));
  if (touchedCell_ && tableDelegate_ != nullptr) tableDelegate_->tableCellHighlight(this, touchedCell_.get());
  return true;
}

void TableView::onTouchMoved(Touch* touch) {
  ScrollView::onTouchMoved(touch);
  // A drag ends the press, and with touchedCell_ empty onTouchEnded() reports no tap.
  if (touch == touch_ && touchedCell_ && isTouchMoved()) releaseTouchedCell();
}

void TableView::onTouchEnded(Touch* touch) {
  if (touch == touch_ && touchedCell_) {
    RefPtr<TableViewCell> cell = touchedCell_;
    releaseTouchedCell();
    // The cell is looked up again because the list may have scrolled or reloaded under the finger.
    if (!isTouchMoved() && isTouchInside(touch) && cellForTouch(touch) == cell.get() && tableDelegate_ != nullptr)
      tableDelegate_->tableCellTouched(this, cell.get());
  }
  // Comes last because the tests above read the base class's touch state.
  ScrollView::onTouchEnded(touch);
}

void TableView::onTouchCancelled(Touch* touch) {
  if (touch == touch_) releaseTouchedCell();
  ScrollView::onTouchCancelled(touch);
}

}  // namespace engine
