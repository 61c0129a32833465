#pragma once

#include "engine/nodes/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

// Told about taps on a table's cells (a touch that began and ended on one cell without
// dragging), the pressed state, and cells going back to the reuse pool. Main thread.
class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
  virtual void tableCellHighlight(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
  virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
  virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
};

}  // namespace engine
