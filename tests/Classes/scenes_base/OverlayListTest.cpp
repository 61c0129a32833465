/*
 * Exercises a scrolling list inside an overlay: which touches it claims, when a press counts as a
 * tap, and who receives the touches it refuses. Touches enter through touch_ and end in one of two
 * records: the rows that report themselves as tapped, or a counter on a large scene button lying
 * under the overlay. SetUp() builds the scene, the button and the overlay, and a test then adds
 * its own list with list().
 */
#include <vector>

#include "Classes/layers/OverlayMenu.h"
#include "Classes/layers/OverlayTableView.h"
#include "SceneFixture.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/TableViewDataSource.h"
#include "engine/nodes/TableViewDelegate.h"

namespace {

// Four rows of 40 points in a 200 x 120 view: one row more than fits, so the list scrolls.
class Rows : public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  std::size_t numberOfCellsInTableView(engine::TableView*) override { return 4; }
  engine::Size cellSizeForTable(engine::TableView*) override { return {200.0f, 40.0f}; }
  engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::size_t idx) override {
    // dequeueCell() gives null when there is no cell to reuse, so one is created. The index is set
    // in both cases, because a reused cell still carries its former row and tableCellTouched()
    // reads the index back from it.
    engine::RefPtr<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    cell->setIdx(idx);
    return cell;
  }
  void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override {
    tapped.push_back(static_cast<int>(cell->getIdx()));
  }
  // Row indices in the order they were tapped. Tests that loop over cases clear it first, so that
  // one case cannot pass on the tap of another.
  std::vector<int> tapped;
};

// An overlay on a running scene (design 568 x 384: the scene is shifted by 44, 32) holding a
// list at (100, 80); under the overlay, a scene button covering the whole screen.
class OverlayListTest : public SceneTest {
 protected:
  void SetUp() override {
    // Has to come first: it creates scene_, to which the button and the overlay are added.
    run();
    auto under = engine::MenuItemImage::create("", "", "", [this](engine::Ref*) { ++sceneTaps_; });
    // Much larger than the 568 x 384 design, so any touch that the overlay lets through raises
    // sceneTaps_.
    under->setContentSize({2000.0f, 2000.0f});
    sceneMenu_ = engine::Menu::create(under);
    scene_->addChild(sceneMenu_, 0);
    overlay_ = OverlayLayer::create();
    scene_->addOverlay(overlay_.get());
    overlay_->show();
  }
  // The caller gets a plain pointer while list_ and the overlay hold the references. A second call
  // replaces list_ but leaves the earlier list in the overlay, so a test has to remove that one
  // itself.
  OverlayTableView* list(bool canScroll = true) {
    list_ = OverlayTableView::create(&rows_, {200.0f, 120.0f}, canScroll);
    list_->setDelegate(&rows_);
    list_->setPosition(100.0f, 80.0f);
    overlay_->addChild(list_);
    return list_.get();
  }
  // The list's origin on screen: its position plus the scene's shift.
  static engine::Vec2 origin() { return {144.0f, 112.0f}; }
  // A finger put down at `from`, moved by `step` `steps` times, and lifted.
  void drag(engine::Vec2 from, engine::Vec2 step, int steps) {
    touch_.touchDown(from);
    for (int i = 0; i < steps; ++i) {
      // The finger is lifted where the last move ended: from y = 172, six steps of 3 end at 190, a
      // path of 18 points.
      from = from + step;
      touch_.touchMove(from);
    }
    touch_.touchUp(from);
  }

  Rows rows_;
  int sceneTaps_ = 0;
  engine::RefPtr<engine::Menu> sceneMenu_;
  engine::RefPtr<OverlayLayer> overlay_;
  engine::RefPtr<OverlayTableView> list_;
};

TEST_F(OverlayListTest, ClaimsOnlyTouchesInsideItsShiftedRectangleAndTheOverlaySwallowsTheRest) {
  list();
  const engine::Vec2 o = origin();
  // Points just inside and just outside the 200 x 120 rectangle: 1 and 199 across are claimed, -1
  // and 201 are not. The last point, (110, 90), would hit a list placed at (100, 80) without the
  // scene's shift, but the list really starts at (144, 112).
  struct Case {
    engine::Vec2 at;
    bool claimed;
  } cases[] = {{o + engine::Vec2(10, 10), true},     {o + engine::Vec2(1, 1), true},
               {o + engine::Vec2(199, 119), true},   {o + engine::Vec2(-1, 60), false},
               {o + engine::Vec2(201, 60), false},   {o + engine::Vec2(100, -1), false},
               {o + engine::Vec2(100, 121), false},  {engine::Vec2(110, 90), false}};  // unshifted
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    rows_.tapped.clear();
    touch_.tapAt(c.at);
    EXPECT_EQ(!rows_.tapped.empty(), c.claimed);
  }
  EXPECT_EQ(sceneTaps_, 0);  // the overlay took what the list refused
}

TEST_F(OverlayListTest, FingerHeldLongerThanATapOnARowIsNoTap) {
  list();
  const engine::Vec2 row = origin() + engine::Vec2(100, 100);
  touch_.touchDown(row);
  tick(0.2f);
  touch_.touchUp(row);
  EXPECT_EQ(rows_.tapped.size(), 1u);
  touch_.touchDown(row);
  tick(0.2f);
  // The second press lasts 0.2 + 0.15 = 0.35 seconds. The first, of 0.2, counted as a tap, so the
  // limit lies between the two and the count stays at 1.
  tick(0.15f);
  touch_.touchUp(row);
  EXPECT_EQ(rows_.tapped.size(), 1u);
}

TEST_F(OverlayListTest, VerticalMovementCancelsATapBySumOrBySingleStep) {
  list();
  // Two limits are probed on both sides: the summed movement (18 is a tap, 21 is not) and a single
  // step (5 is a tap, 6 is not). The summed cases use steps of 3, which stay below the step limit,
  // and the -6 case shows that direction does not matter.
  struct Case {
    float step;
    int steps;
    bool tap;
  } cases[] = {{3, 6, true},   // 18 points in all
               {3, 7, false},  // 21 points: more than 20
               {3, 8, false},  // 24 points
               {5, 1, true},   {6, 1, false}, {-6, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.steps << " x " << c.step);
    rows_.tapped.clear();
    drag(origin() + engine::Vec2(100, 60), {0.0f, c.step}, c.steps);
    EXPECT_EQ(rows_.tapped.size(), c.tap ? 1u : 0u);
    // This constrains the flag for the tap cases: a press that counted as a tap must not be marked
    // as cancelled.
    EXPECT_FALSE(list_->isCellTouchCancelled() && c.tap);
  }
  // Sideways movement does not count.
  rows_.tapped.clear();
  // Five steps of 10 make 50 points, beyond both vertical limits, and the finger still ends inside
  // the list at x = 70.
  drag(origin() + engine::Vec2(20, 60), {10.0f, 0.0f}, 5);
  EXPECT_EQ(rows_.tapped.size(), 1u);
}

TEST_F(OverlayListTest, ListThatCannotScrollStaysStillUnderADragAndStillReportsTaps) {
  OverlayTableView* table = list(false);
  const engine::Vec2 before = table->getContentOffset();
  // The path of 80 points runs from y = 20 to y = 100, so it stays within the list. It exceeds the
  // tap limits as well, which is why no row is reported even though nothing scrolls.
  drag(origin() + engine::Vec2(100, 20), {0.0f, 10.0f}, 8);
  EXPECT_EQ(table->getContentOffset(), before);
  EXPECT_TRUE(rows_.tapped.empty());
  touch_.tapAt(origin() + engine::Vec2(100, 20));
  EXPECT_EQ(rows_.tapped.size(), 1u);

  // The scrolling list does move under the same drag.
  overlay_->removeChild(table);
  // The first list has left the overlay, and list_ drops its reference here too, so table must not
  // be used from this point on.
  OverlayTableView* scrolling = list(true);
  const engine::Vec2 start = scrolling->getContentOffset();
  drag(origin() + engine::Vec2(100, 20), {0.0f, 10.0f}, 8);
  EXPECT_NE(scrolling->getContentOffset(), start);
}

TEST_F(OverlayListTest, OverlayMenuTakesItsTapsBeforeTheOverlay) {
  int taps = 0;
  auto item = engine::MenuItemImage::create("", "", "", [&taps](engine::Ref*) { ++taps; });
  item->setContentSize({60.0f, 30.0f});
  item->setPosition(240.0f, 160.0f);
  engine::RefPtr<OverlayMenu> menu = OverlayMenu::createWithArray({item});
  overlay_->addChild(menu);
  ASSERT_TRUE(touch_.tapNode(item.get()));
  EXPECT_EQ(taps, 1);
  // The item is reached although the visible overlay swallows touches, and the tap does not pass
  // on to the scene's button beneath.
  EXPECT_EQ(sceneTaps_, 0);
}

}  // namespace
