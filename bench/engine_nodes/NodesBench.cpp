// Frame cost of the node layer through the null renderer, and the cell budget of a long
// table scrolled end to end.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TableView.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

void setUpDirector(const std::shared_ptr<NullRenderer>& renderer) {
  // The director is one object shared by the benchmarks in this process, so whatever an earlier
  // one left is cleared before the new renderer is set.
  Director::getInstance().resetForTesting();
  Director::getInstance().setRenderer(renderer);
  FileUtils::getInstance()->setSearchPaths({LUMORA_SOURCE_DIR "/tests/engine/render/data/", LUMORA_SOURCE_DIR "/content/"});
}

// 300 sprites and 50 labels on one scene; one iteration is one director tick that draws.
void BM_FrameOf300SpritesAnd50Labels(benchmark::State& state) {
  auto renderer = std::make_shared<NullRenderer>();
  setUpDirector(renderer);
  RefPtr<Scene> scene = Scene::create();
  for (int i = 0; i < 300; ++i) {
    // Cycles through four 16-point frames side by side, at x = 0, 16, 32 and 48.
    RefPtr<Sprite> s = Sprite::create("sheet_64x32.png", Rect(16.0f * (i % 4), 0, 16, 16));
    // A grid of 30 columns and 10 rows; the integer division gives the row, so sprite 31 lands at
    // (16, 16).
    s->setPosition(static_cast<float>(i % 30) * 16, static_cast<float>(i / 30) * 16);
    scene->addChild(s);
  }
  for (int i = 0; i < 50; ++i) {
    RefPtr<Label> l = Label::createWithTTF("Coins " + std::to_string(i * 1000), "fonts/DejaVuSans.ttf", 14);
    // Five columns and ten rows: label 7 lands at (192, 32).
    l->setPosition(static_cast<float>(i % 5) * 96, static_cast<float>(i / 5) * 32);
    scene->addChild(l);
  }
  Director::getInstance().runWithScene(scene);
  Director::getInstance().tick(0);  // first frame rasterises the labels
  for (auto _ : state) Director::getInstance().tick(1.0f / 60);
  state.counters["draw_calls"] = static_cast<double>(renderer->drawCallCount());
  Director::getInstance().resetForTesting();
}
BENCHMARK(BM_FrameOf300SpritesAnd50Labels)->Unit(benchmark::kMicrosecond);

// Supplies 1,000 identical rows and counts the cells it had to create, which shows how well the
// table reuses them.
class Rows : public TableViewDataSource {
 public:
  std::size_t numberOfCellsInTableView(TableView*) override { return 1000; }
  Size cellSizeForTable(TableView*) override { return Size(300, 32); }
  RefPtr<TableViewCell> tableCellAtIndex(TableView* table, std::size_t) override {
    RefPtr<TableViewCell> cell = table->dequeueCell();
    // A null cell means the table has none to reuse; only then is a new one made and counted.
    if (!cell) {
      cell = TableViewCell::create();
      ++created;
    }
    return cell;
  }
  int created = 0;
};

// A 1,000-row table showing 10 rows, scrolled from top to bottom 4 points per step.
void BM_ScrollThousandRowTable(benchmark::State& state) {
  auto renderer = std::make_shared<NullRenderer>();
  setUpDirector(renderer);
  RefPtr<Scene> scene = Scene::create();
  Director::getInstance().runWithScene(scene);
  Rows rows;
  RefPtr<TableView> table = TableView::create(&rows, Size(300, 320));
  scene->addChild(table);
  for (auto _ : state) {
    // Rows are 32 points high, so a new row comes into view about every eighth step, and the steps
    // between move the content without changing rows much. The loop ends at offset 0, the other
    // end of the table.
    for (float y = table->minContainerOffset().y; y <= 0; y += 4) table->setContentOffset(Vec2(0, y));
    // Jumps back to the starting offset, so each iteration begins from the same place; the jump is
    // part of the measured time.
    table->setContentOffset(Vec2(0, table->minContainerOffset().y));
  }
  // A total over all iterations of this call, not a figure per scroll: with working reuse it stays
  // far below 1,000.
  state.counters["cells_created"] = rows.created;
  Director::getInstance().resetForTesting();
}
BENCHMARK(BM_ScrollThousandRowTable)->Unit(benchmark::kMillisecond);

}  // namespace
