/*
 * Checks that a table keeps cells just for the rows in view and that scrolling, reloading, taps
 * and drags act on the right rows. The table asks its data source for the count, the size and the
 * cells; a cell that is no longer needed goes to a pool, from which tableCellAtIndex() gets it
 * back through dequeueCell(). A touch that ends without becoming a drag reaches the delegate,
 * while a drag moves the content offset. The later tests use ScrollView directly for bounds,
 * bouncing back, timed scrolling and overridden touch handlers.
 */
#include <gtest/gtest.h>

#include "NodesTestSupport.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/TableView.h"

using namespace engine;

namespace {

// Rows of 30 points; counts the cells it had to make.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  explicit Rows(std::size_t n) : count(n) {}
  std::size_t numberOfCellsInTableView(TableView*) override { return count; }
  Size cellSizeForTable(TableView*) override { return Size(200, 30); }
  RefPtr<TableViewCell> tableCellAtIndex(TableView* table, std::size_t) override {
    // An empty pool gives null, and that is when a new cell is made. The row index is left unused:
    // the table numbers the cells itself, as the getIdx() checks show.
    RefPtr<TableViewCell> cell = table->dequeueCell();
    if (!cell) {
      cell = TableViewCell::create();
      ++created;
    }
    return cell;
  }
  void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

  std::size_t count;
  int created = 0;
  std::vector<long> touched;
};

class TableViewTest : public NodesTest {
 protected:
  // A table of 10 visible rows at (40, 10).
  RefPtr<TableView> table(Rows& rows) {
    RefPtr<TableView> t = TableView::create(&rows, Size(200, 300));
    t->setDelegate(&rows);
    // The view now spans x 40 to 240 and y 10 to 310, so row k of a fresh table lies between y =
    // 280 - 30k and 310 - 30k.
    t->setPosition(40, 10);
    scene_->addChild(t);
    return t;
  }
  std::vector<long> visible(TableView* t) {
    std::vector<long> out;
    for (const auto& c : t->getCellsUsed()) out.push_back(c->getIdx());
    return out;
  }
  void drag(const Vec2& from, const Vec2& to, int steps) {
    touches()->touchBegan(2, from);
    // The cast keeps i / steps from being an integer division, which would give 0 until the last
    // step. The last move lands on `to` itself.
    for (int i = 1; i <= steps; ++i) touches()->touchMoved(2, from + (to - from) * (float(i) / steps));
    touches()->touchEnded(2, to);
  }
};

TEST_F(TableViewTest, FreshTopDownTableShowsTheFirstRowsAtTheTop) {
  Rows rows(1000);
  RefPtr<TableView> t = table(rows);
  EXPECT_EQ(t->getContentSize(), Size(200, 30000));
  EXPECT_EQ(visible(t.get()), (std::vector<long>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // row 0's top edge is the view's top edge
  TableViewCell* first = t->cellAtIndex(0);
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->convertToWorldSpace(Vec2(0, 30)).y, 310);
}

TEST_F(TableViewTest, ScrollingAThousandRowsTopToBottomMakesAtMostTwelveCells) {
  Rows rows(1000);
  RefPtr<TableView> t = table(rows);
  Vec2 top = t->getContentOffset();
  // Runs from 300 - 30000 = -29700 upwards. Steps of 7 do not line up with rows of 30, so the view
  // often cuts a row at both edges and then touches 11 rows instead of 10.
  for (float y = top.y; y <= 0; y += 7) {
    t->setContentOffset(Vec2(0, y));
    EXPECT_LE(t->getCellsUsed().size(), 11u) << "only visible cells exist";
  }
  // The steps of 7 stop at -6, so the end position is set by hand.
  t->setContentOffset(Vec2(0, 0));
  EXPECT_EQ(visible(t.get()).back(), 999);
  EXPECT_LE(rows.created, 12);
}

TEST_F(TableViewTest, ReloadAsksAgainAndKeepsOnlyRowsThatExist) {
  Rows rows(1000);
  RefPtr<TableView> t = table(rows);
  rows.count = 3;
  t->reloadData();
  EXPECT_EQ(visible(t.get()), (std::vector<long>{0, 1, 2}));
  // The first load made 10 cells: 3 stay in use and 7 wait in the pool.
  EXPECT_EQ(t->getCellsUsed().size() + t->getReusableCellCount(), 10u) << "no cell is lost or duplicated";
  EXPECT_FLOAT_EQ(t->cellAtIndex(0)->convertToWorldSpace(Vec2(0, 30)).y, 310) << "a short list sits at the top";
  rows.count = 0;
  t->reloadData();
  EXPECT_TRUE(visible(t.get()).empty());
}

TEST_F(TableViewTest, TapReachesTheDelegateWithTheCellUnderTheFingerButADragDoesNot) {
  Rows rows(1000);
  RefPtr<TableView> t = table(rows);
  tap(Vec2(100, 305));  // top row
  tap(Vec2(100, 250));  // 60 below the top: row 1 spans 250..280
  tap(Vec2(100, 5));    // below the view
  // y = 250 is the edge shared by rows 1 and 2 and counts as row 2. y = 5 lies under the view's
  // lower edge at 10 and touches no row.
  EXPECT_EQ(rows.touched, (std::vector<long>{0, 2}));

  // Six moves of 10 points. The first must already pass the drag threshold, otherwise the offset
  // would fall short of the 60 checked below.
  drag(Vec2(100, 200), Vec2(100, 260), 6);
  EXPECT_EQ(rows.touched.size(), 2u);
  EXPECT_FLOAT_EQ(t->getContentOffset().y, t->minContainerOffset().y + 60) << "the content followed the finger";
}

TEST_F(TableViewTest, BottomUpTablePutsRowZeroAtTheBottom) {
  Rows rows(3);
  RefPtr<TableView> t = TableView::create(&rows, Size(200, 300));
  // No reloadData() is called after this, so setting the order must be enough for the rows to
  // move.
  t->setVerticalFillOrder(TableView::VerticalFillOrder::BottomUp);
  scene_->addChild(t);
  ASSERT_NE(t->cellAtIndex(0), nullptr);
  EXPECT_LT(t->cellAtIndex(0)->getPositionY(), t->cellAtIndex(2)->getPositionY());
}

using ScrollViewTest = TableViewTest;

TEST_F(ScrollViewTest, DragFollowsTheFingerAlongItsDirectionAndBouncesBackInside) {
  RefPtr<ScrollView> view = ScrollView::create(Size(100, 100));
  view->setContentSize(Size(100, 400));
  view->setDirection(ScrollView::Direction::Vertical);
  scene_->addChild(view);
  // View height less content height: 100 - 400 = -300. Offsets from there up to 0 are inside the
  // bounds.
  EXPECT_EQ(view->minContainerOffset(), Vec2(0, -300));

  touches()->touchBegan(2, Vec2(50, 50));
  touches()->touchMoved(2, Vec2(53, 55));  // under the drag threshold
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
  EXPECT_FALSE(view->isTouchMoved());
  touches()->touchMoved(2, Vec2(70, 30));
  // From y 55 to 30 is -25. The 5 points moved under the threshold are not made up for, and the 17
  // points sideways are dropped.
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -25)) << "vertical only, by the step's delta";
  touches()->touchMoved(2, Vec2(70, 90));  // past the bottom bound
  // -25 + 60 = 35, which is beyond 0: the content may be pulled past its bound while the finger is
  // down, and the release starts its way back.
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 35));
  touches()->touchEnded(2, Vec2(70, 90));
  EXPECT_TRUE(view->isAnimating());
  // Twenty frames are a third of a second, enough for the bounce to finish.
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

  touches()->touchBegan(3, Vec2(150, 50));  // outside the view
  touches()->touchMoved(3, Vec2(150, 0));
  touches()->touchEnded(3, Vec2(150, 0));
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterItsDurationOfGameTime) {
  RefPtr<ScrollView> view = ScrollView::create(Size(100, 100));
  view->setContentSize(Size(500, 100));
  scene_->addChild(view);
  view->setContentOffsetInDuration(Vec2(-200, 0), 0.2f);
  frame(0.1f);
  // Half of the 0.2 seconds gives half of the way, so the motion is linear and the first frame
  // already counts in full.
  EXPECT_NEAR(view->getContentOffset().x, -100, 0.01f);
  frame(0.1f);
  EXPECT_EQ(view->getContentOffset(), Vec2(-200, 0));
  EXPECT_FALSE(view->isAnimating());
}

// A pager-like subclass: it claims every touch but never lets the content follow.
class StillView : public ScrollView {
 public:
  void onTouchMoved(Touch*) override { ++moves; }
  int moves = 0;
};

TEST_F(ScrollViewTest, SubclassesOverrideTheTouchHandlers) {
  // ScrollView::create() would make a plain ScrollView, so the subclass is built and initialised
  // by hand.
  RefPtr<StillView> view = RefPtr<StillView>::adopt(new StillView());
  ASSERT_TRUE(view->initWithViewSize(Size(100, 100)));
  view->setContentSize(Size(400, 100));
  scene_->addChild(view);
  drag(Vec2(50, 50), Vec2(0, 50), 5);
  EXPECT_EQ(view->moves, 5);
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

}  // namespace
