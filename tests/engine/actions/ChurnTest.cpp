#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

// Callbacks and calls in sequences that stop, run, remove, re-add and drop nodes at
// random while the scheduler and the action manager are iterating. Nothing may crash
// or touch freed memory (run under the address sanitizer), and the managers' books
// must match the nodes at the end.
class ChurnTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(ChurnTest, EditingTheTreeFromCallbacksKeepsTheManagersConsistent) {
  Director& d = Director::getInstance();
  d.resetForTesting();
  auto scene = Scene::create();
  d.runWithScene(scene);
  std::mt19937 rng(GetParam());
  std::vector<RefPtr<Node>> pool;  // strong references the churn may drop
  for (int i = 0; i < 60; ++i) {
    auto n = Node::create();
    n->setTag(i);
    pool.push_back(n);
    scene->addChild(n);
  }
  auto pick = [&]() -> Node* {
    if (pool.empty()) return nullptr;
    return pool[rng() % pool.size()].get();
  };
  std::function<void()> chaos;
  std::function<RefPtr<FiniteTimeAction>()> randomAction = [&]() -> RefPtr<FiniteTimeAction> {
    const float dur = static_cast<float>(rng() % 5) * 0.05f;
    switch (rng() % 4) {
      case 0: return MoveBy::create(dur, Vec2(1, 1));
      case 1: return Sequence::create(DelayTime::create(dur), CallFunc::create([&] { chaos(); }));
      case 2: return Repeat::create(Sequence::create(FadeTo::create(dur, 10), CallFunc::create([&] { chaos(); })), 2);
      default: return Spawn::create(RotateBy::create(dur, 5), CallFunc::create([&] { chaos(); }));
    }
  };
  chaos = [&] {
    Node* n = pick();
    if (!n) return;
    switch (rng() % 9) {
      case 0: n->stopAllActions(); break;
      case 1: n->removeFromParent(rng() % 2 == 0); break;
      case 2:
        if (!n->getParent()) scene->addChild(n);
        break;
      case 3: {
        auto a = randomAction();
        a->setTag(static_cast<int>(rng() % 3));
        n->runAction(a);
        break;
      }
      case 4: n->stopActionByTag(static_cast<int>(rng() % 3)); break;
      case 5:
        // Drop a strong reference; the node dies if the tree does not hold it.
        pool.erase(pool.begin() + static_cast<long>(rng() % pool.size()));
        break;
      case 6: n->scheduleOnce([&](float) { chaos(); }, 0.05f * static_cast<float>(rng() % 3), "once"); break;
      case 7: n->unscheduleAllCallbacks(); break;
      default: {
        auto fresh = Node::create();
        pool.push_back(fresh);
        n->addChild(fresh);
        fresh->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
          chaos();
        }))));
      }
    }
  };
  for (auto& n : pool) n->runAction(RepeatForever::create(static_pointer_cast<ActionInterval>(randomAction())));
  for (int tick = 0; tick < 400; ++tick) {
    d.tick(1.0f / 60.0f);
    if (pool.size() < 20) {
      auto n = Node::create();
      pool.push_back(n);
      scene->addChild(n);
      n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { chaos(); }))));
    }
  }

  // Every live node is in the scene's tree or in the tree of a parentless pool node.
  std::size_t actions = 0;
  std::function<void(Node*)> count = [&](Node* n) {
    actions += n->getNumberOfRunningActions();
    for (const auto& c : n->getChildren()) count(c.get());
  };
  count(scene.get());
  for (auto& n : pool)
    if (!n->getParent()) count(n.get());
  EXPECT_EQ(d.getActionManager()->getNumberOfRunningActions(), actions);
  EXPECT_GT(actions, 0u);

  // Tearing the whole thing down leaves nothing behind.
  pool.clear();
  scene->removeAllChildren();
  d.tick(0.0f);
  EXPECT_EQ(d.getActionManager()->getNumberOfRunningActions(), scene->getNumberOfRunningActions());
  EXPECT_EQ(d.getScheduler()->callbackCount(), 0u);
  d.resetForTesting();
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChurnTest, ::testing::Values(1234u, 7u, 99u, 2024u, 31337u));

}  // namespace
