#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// One row of a `TableView`: a plain node the data source fills, with the index it shows.
// Cells scrolled out of view are kept for reuse (`TableView::dequeueCell`) with index
// kInvalidIndex. Main thread.
class TableViewCell : public Node {
 public:
  static constexpr long kInvalidIndex = -1;

  TableViewCell() = default;
  static RefPtr<TableViewCell> create() { return makeInitialised<TableViewCell>(); }

  long getIdx() const { return idx_; }
  void setIdx(long idx) { idx_ = idx; }
  // Called when the cell goes back to the reuse pool.
  virtual void reset() { idx_ = kInvalidIndex; }

 private:
  long idx_ = kInvalidIndex;
};

}  // namespace engine
