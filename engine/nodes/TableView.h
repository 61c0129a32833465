#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/TableViewCell.h"
#include "engine/nodes/TableViewDataSource.h"
#include "engine/nodes/TableViewDelegate.h"

namespace engine {

// A scroll view whose content is a list of cells supplied by a data source. Only the
// cells that intersect the view exist in the content; cells that scroll out are taken
// off and kept in a reuse pool that the data source draws from with `dequeueCell()`, so
// a long list costs the cells of one screen.
//
// Vertical (the default) or horizontal. A vertical table fills from the top by default:
// cell 0 is the top row and a fresh table shows it. A tap (a touch that begins and ends
// on one cell without dragging) reaches the delegate's `tableCellTouched`.
// Neither the data source nor the delegate is owned. Main thread.
class TableView : public ScrollView {
 public:
  enum class VerticalFillOrder { TopDown, BottomUp };

  TableView() = default;
  static RefPtr<TableView> create(TableViewDataSource* dataSource, const Size& viewSize, RefPtr<Node> container = nullptr);

  bool initWithViewSize(const Size& viewSize, RefPtr<Node> container = nullptr) override;

  void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
  TableViewDataSource* getDataSource() const { return dataSource_; }
  // Also the scroll delegate.
  void setDelegate(TableViewDelegate* delegate);
  TableViewDelegate* getDelegate() const { return tableDelegate_; }
  void setVerticalFillOrder(VerticalFillOrder order);
  VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

  // Asks the data source again for the count and sizes and rebuilds the visible cells.
  void reloadData();
  // Rebuilds one cell when it is visible.
  void updateCellAtIndex(std::size_t idx);
  // A cell from the reuse pool, or null when the pool is empty.
  RefPtr<TableViewCell> dequeueCell();
  // The visible cell showing idx, or null.
  TableViewCell* cellAtIndex(std::size_t idx) const;
  // The visible cell under a touch, or null.
  TableViewCell* cellForTouch(Touch* touch) const;
  // Cells in the content now, in index order.
  const std::vector<RefPtr<TableViewCell>>& getCellsUsed() const { return used_; }
  std::size_t getReusableCellCount() const { return freed_.size(); }
  std::size_t getNumberOfCells() const { return count_; }
  // Content offset that shows cell idx at the start (top or left) of the view.
  Vec2 offsetForIndex(std::size_t idx) const;

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;

 protected:
  void onScroll() override;

 private:
  bool vertical() const { return getDirection() != Direction::Horizontal; }
  // Distance along the list from its start (top for a top-down table) of a content point.
  float alongFromContent(const Vec2& contentPoint) const;
  long indexAt(float along, bool strict) const;
  void placeCell(TableViewCell* cell, std::size_t idx) const;
  void recycle(const RefPtr<TableViewCell>& cell);
  void updateContentSize();
  void releaseTouchedCell();

  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* tableDelegate_ = nullptr;
  VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
  std::size_t count_ = 0;
  std::vector<float> positions_;  // start of each cell along the list, plus the total
  std::vector<RefPtr<TableViewCell>> used_;
  std::deque<RefPtr<TableViewCell>> freed_;
  RefPtr<TableViewCell> touchedCell_;
  bool laidOut_ = false;
  bool inLayout_ = false;
};

}  // namespace engine
