/*
 * Measures one director tick over a fixed tree of boxes, 500 of which run endless actions. Each
 * tick advances the actions and walks the tree; every Box drawn sends one rectangle to
 * CountingRenderer, which only counts, so no real drawing cost enters the result. The director is
 * shared by the whole process, so the benchmark resets it before installing its renderer and
 * scene, and again at the end.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Counts primitives so the drawing walk is not optimised away.
class CountingRenderer : public Renderer {
 public:
  std::size_t primitives = 0;
  void beginFrame(const Size&) override {}
  void endFrame() override {}
  void drawTexturedQuad(const Texture2D*, const Rect&, const Rect&, const AffineTransform&, const Color4B&) override {
    ++primitives;
  }
  void drawSolidRect(const Rect&, const AffineTransform& t, const Color4B&) override {
    // Reading t.tx makes the count depend on the computed transform; any ordinary position passes
    // the test, so each rectangle adds one.
    primitives += t.tx > -1e9f ? 1 : 0;
  }
  void pushScissor(const Rect&) override {}
  void popScissor() override {}
};

// A node that draws one rectangle, like a sprite issuing one quad.
class Box : public Node {
 public:
  void draw(Renderer& r, const AffineTransform& toWorld) override {
    r.drawSolidRect(Rect(0, 0, getContentSize().width, getContentSize().height), toWorld,
                    Color4B(getDisplayedColor(), getDisplayedOpacity()));
  }
};

// A lobby-sized tree: 20 layers of 99 boxes (2,000 nodes with the scene and layers),
// 500 boxes running a mix of looping moves, rotations, fades and reel-like sequences.
void BM_SceneTick(benchmark::State& state) {
  Director& d = Director::getInstance();
  d.resetForTesting();
  auto renderer = std::make_shared<CountingRenderer>();
  d.setRenderer(renderer);
  auto scene = Scene::create();
  int nodes = 1;
  std::vector<Box*> boxes;
  for (int l = 0; l < 20; ++l) {
    auto layer = Layer::create();
    layer->setPosition(static_cast<float>(l), 0);
    scene->addChild(layer, l);
    ++nodes;
    for (int i = 0; i < 99; ++i) {
      // adopt takes over the reference that new created. The raw pointers kept in boxes own
      // nothing and stay usable because the layers, held by the scene, keep the boxes alive.
      auto box = RefPtr<Box>::adopt(new Box());
      box->setContentSize(Size(20, 20));
      box->setAnchorPoint(Vec2(0.5f, 0.5f));
      box->setPosition(static_cast<float>(i * 4 % 480), static_cast<float>(i * 3 % 320));
      // The z orders repeat 0, 1, 2, so siblings are not added in drawing order.
      layer->addChild(box, i % 3);
      boxes.push_back(box.get());
      ++nodes;
    }
  }
  d.runWithScene(scene);
  for (int i = 0; i < 500; ++i) {
    // Every third box is chosen, the last being 499 * 3 = 1497 of 1,980. With 99 boxes to a layer,
    // the moving ones sit in the first 16 layers and the last four stay still.
    Box* b = boxes[static_cast<std::size_t>(i) * 3];
    // Each of the four kinds of action goes to 125 boxes.
    switch (i % 4) {
      case 0:
        // The two moves cancel out, so a box returns to its start every 0.8 second and does not
        // drift during a long run.
        b->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.4f, Vec2(0, -315)), MoveBy::create(0.4f, Vec2(0, 315)))));
        break;
      case 1:
        b->runAction(RepeatForever::create(RotateBy::create(15.0f, 360.0f)));
        break;
      case 2:
        b->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f))));
        break;
      default:
        // After growing and shrinking back to 1.0, the callback gives the node the z order it
        // already has: the call is exercised, yet the order stays the same.
        b->runAction(RepeatForever::create(Sequence::create(
            EaseOut::create(ScaleTo::create(0.3f, 1.2f), 2.0f), ScaleTo::create(0.3f, 1.0f),
            CallFuncN::create([](Node* n) { n->setLocalZOrder(n->getLocalZOrder()); }))));
    }
  }
  // The step is a fixed 1/60 second whatever the real duration, so the actions advance equally in
  // every iteration on any machine.
  for (auto _ : state) d.tick(1.0f / 60.0f);
  // 2,001 in all: the scene, 20 layers and 1,980 boxes.
  state.counters["nodes"] = nodes;
  state.counters["actions"] = static_cast<double>(d.getActionManager()->getNumberOfRunningActions());
  benchmark::DoNotOptimize(renderer->primitives);
  d.resetForTesting();
}
BENCHMARK(BM_SceneTick)->Unit(benchmark::kMicrosecond);

}  // namespace
