#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/TableViewCell.h"

namespace engine {

class TableView;

// Supplies a table's rows: how many, how large, and the cell for an index (reusing one
// from `TableView::dequeueCell()` when there is one). Usually the screen that owns the
// table; the table does not own it. Main thread.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual std::size_t numberOfCellsInTableView(TableView* table) = 0;
  // Every cell the same size unless tableCellSizeForIndex is overridden.
  virtual Size cellSizeForTable(TableView* table) { (void)table; return Size(); }
  virtual Size tableCellSizeForIndex(TableView* table, std::size_t idx) {
    (void)idx;
    return cellSizeForTable(table);
  }
  virtual RefPtr<TableViewCell> tableCellAtIndex(TableView* table, std::size_t idx) = 0;
};

}  // namespace engine
