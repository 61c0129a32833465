/*
 * Checks the scheduler that drives per-tick updates and named timers, first on its own and then
 * through nodes in a running scene. Each callback belongs to a target, and a timer is identified
 * by its target and key together. Timers run on a grid of multiples of their interval, so calls
 * follow elapsed time without drifting. Callbacks may edit the schedule while a tick is running,
 * and the tests fix what happens to entries still to come. In the node tests, time reaches the
 * scheduler through the director's tick.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

// Uses a scheduler of its own, separate from the director's. The three integers are never read as
// numbers; their addresses serve to tell targets apart.
class SchedulerTest : public ::testing::Test {
 protected:
  RefPtr<Scheduler> s = Scheduler::create();
  int a = 0, b = 0, c = 0;  // target addresses
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimersInScheduleOrder) {
  std::vector<std::string> order;
  // Registered ahead of the updates and still runs after them: within a tick, updates come before
  // timers.
  s->schedule([&](float) { order.push_back("timer1"); }, &a, 0.0f, false, "t");
  s->scheduleUpdate(&a, 5, [&](float) { order.push_back("p5"); }, false);
  s->scheduleUpdate(&b, -1, [&](float) { order.push_back("p-1"); }, false);
  s->scheduleUpdate(&c, 5, [&](float) { order.push_back("p5 later"); }, false);
  s->schedule([&](float) { order.push_back("timer2"); }, &b, 0.0f, false, "t");
  s->update(0.016f);
  EXPECT_EQ(order, (std::vector<std::string>{"p-1", "p5", "p5 later", "timer1", "timer2"}));
}

// A number of equal ticks and the calls they should produce at the given interval.
struct GridCase {
  const char* name;
  float interval;
  float dt;
  int ticks;
  int expectedCalls;
};

class SchedulerGridTest : public SchedulerTest, public ::testing::WithParamInterface<GridCase> {};

// The grid does not drift: the number of calls is the elapsed time over the interval,
// and the arguments add up to the time up to the last call.
TEST_P(SchedulerGridTest, CallsTrackElapsedTime) {
  const auto& g = GetParam();
  std::vector<float> args;
  s->schedule([&](float dt) { args.push_back(dt); }, &a, g.interval, false, "grid");
  for (int i = 0; i < g.ticks; ++i) s->update(g.dt);
  EXPECT_EQ(static_cast<int>(args.size()), g.expectedCalls);
  // The starting value 0.0 is a double, so the sum is formed in double precision and float
  // rounding does not pile up over many calls.
  const double sum = std::accumulate(args.begin(), args.end(), 0.0);
  EXPECT_LE(sum, g.ticks * static_cast<double>(g.dt) + 1e-4);
  // The last call lies less than one interval before the end. Together with the line above, this
  // shows that no elapsed time is lost or counted twice.
  EXPECT_GT(sum, g.ticks * static_cast<double>(g.dt) - g.interval - 1e-4);
}

// The expected count is time over interval: 600 ticks at 60 per second are 10 s, or 100 calls at
// 0.1 s; 100 ticks of 0.07 s are 7 s, or 28 calls at 0.25 s. In these rows the last grid point
// falls on the last tick, so rounding must not make it come one tick late. An interval of zero has
// no grid and gives one call per tick.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerGridTest,
    ::testing::Values(GridCase{"tenthAt60fps", 0.1f, 1.0f / 60.0f, 600, 100},
                      GridCase{"dispatcherAtTenthTicks", 0.3f, 0.1f, 30, 10},
                      GridCase{"pollEveryTick", 0.1f, 0.1f, 50, 50},
                      GridCase{"unevenTicks", 0.25f, 0.07f, 100, 28},
                      GridCase{"intervalZeroIsEveryTick", 0.0f, 0.5f, 7, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, ALongTickMergesCallsButKeepsTheGrid) {
  std::vector<float> args;
  s->schedule([&](float dt) { args.push_back(dt); }, &a, 1.0f, false, "k");
  s->update(3.5f);  // spans three grid points: one call
  ASSERT_EQ(args.size(), 1u);
  EXPECT_FLOAT_EQ(args[0], 3.5f);
  s->update(0.4f);  // 3.9: before the next point at 4
  EXPECT_EQ(args.size(), 1u);
  s->update(0.1f);
  ASSERT_EQ(args.size(), 2u);
  // The argument is the time since the last call, 4.0 - 3.5. The grid point stays at 4 and is not
  // moved to one interval after the late call, which would be 4.5.
  EXPECT_FLOAT_EQ(args[1], 0.5f);
}

TEST_F(SchedulerTest, DelayRepeatAndOnce) {
  std::vector<int> calls;
  int tickNo = 0;
  // The numbers are interval, repeats after the first call, and initial delay, so the callback
  // runs three times in all.
  s->schedule([&](float) { calls.push_back(tickNo); }, &a, 0.5f, 2, 1.0f, false, "r");
  // Logs the tick number negated, so one list can hold both callbacks and still tell them apart.
  s->scheduleOnce([&](float) { calls.push_back(-tickNo); }, &b, 0.25f, false, "once");
  // Goes on well past tick 8, at 2.0 s, to show that a finished timer makes no further calls.
  for (tickNo = 1; tickNo <= 20; ++tickNo) s->update(0.25f);
  // Once at 0.25 s; then at 1.0, 1.5 and 2.0 s (the first call and two repeats).
  EXPECT_EQ(calls, (std::vector<int>{-1, 4, 6, 8}));
  EXPECT_FALSE(s->isScheduled("r", &a));
  EXPECT_FALSE(s->isScheduled("once", &b));
  EXPECT_EQ(s->callbackCount(), 0u);
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesIt) {
  int first = 0, second = 0;
  s->schedule([&](float) { ++first; }, &a, 0.1f, false, "k");
  // Same target and same key, so this takes the place of the first entry; another target could use
  // "k" as well.
  s->schedule([&](float) { ++second; }, &a, 0.1f, false, "k");
  s->update(0.1f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(s->callbackCount(), 1u);
}

TEST_F(SchedulerTest, EditingFromInsideCallbacksIsSafe) {
  std::vector<std::string> log;
  s->schedule(
      [&](float) {
        log.push_back("a");
        // The callback is still running when its entry is dropped, so the scheduler must keep the
        // function and its captures alive until it returns.
        s->unschedule("a", &a);                                            // itself
        s->unschedule("c", &c);                                            // one later in this tick
        s->schedule([&](float) { log.push_back("new"); }, &b, 0.0f, false, "new");  // next tick
      },
      &a, 0.0f, false, "a");
  s->schedule([&](float) { log.push_back("b"); }, &b, 0.0f, false, "b");
  s->schedule([&](float) { log.push_back("c"); }, &c, 0.0f, false, "c");
  s->update(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  s->update(0.1f);
  // The second tick adds "b", left from before, and then "new", which was scheduled later.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b", "new"}));

  // A one-shot that schedules its own key again (a chain of delays).
  int chain = 0;
  // Captures itself by reference so that it can be scheduled again from inside, and must therefore
  // outlive the chain.
  std::function<void(float)> again = [&](float) {
    // The new entry has to survive the end of the one that is just finishing under the same key.
    // Calls come at 0.5, 1.0 and 1.5 s, and the third does not schedule another.
    if (++chain < 3) s->scheduleOnce(again, &c, 0.5f, false, "chain");
  };
  s->scheduleOnce(again, &c, 0.5f, false, "chain");
  for (int i = 0; i < 10; ++i) s->update(0.5f);
  EXPECT_EQ(chain, 3);

  // Clearing everything from inside a callback.
  int survivors = 0;
  s->schedule([&](float) { s->unscheduleAll(); }, &a, 0.0f, false, "x");
  s->schedule([&](float) { ++survivors; }, &c, 0.0f, false, "y");
  s->update(0.1f);
  EXPECT_EQ(survivors, 0);
  // Timers left from the earlier parts of this test are cleared too, hence zero.
  EXPECT_EQ(s->callbackCount(), 0u);
}

TEST_F(SchedulerTest, PausedTargetsWaitAndKeepTheirPhase) {
  int calls = 0, others = 0;
  s->schedule([&](float) { ++calls; }, &a, 1.0f, false, "k");
  // Shares the counter with the timer, so one tick can add two.
  s->scheduleUpdate(&a, 0, [&](float) { ++calls; }, false);
  s->schedule([&](float) { ++others; }, &b, 1.0f, true, "k");  // paused from the start
  s->update(0.5f);
  EXPECT_EQ(calls, 1);  // the update
  s->pauseTarget(&a);
  EXPECT_TRUE(s->isTargetPaused(&a));
  // Longer than the timer's interval, yet it adds nothing, then or after resuming.
  s->update(5.0f);
  EXPECT_EQ(calls, 1);
  s->resumeTarget(&a);
  s->update(0.5f);  // 1.0 s of unpaused time: update + timer
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(others, 0);
  s->unscheduleAllForTarget(&a);
  EXPECT_FALSE(s->isUpdateScheduled(&a));
  // What remains is the timer of the other target, which is paused but still scheduled.
  EXPECT_EQ(s->callbackCount(), 1u);
}

// ---- node conveniences -------------------------------------------------------------------

class Counter : public Node {
 public:
  // Adds up the time it receives, so the total equals the time the node has been running.
  void update(float dt) override { total += dt; }
  float total = 0.0f;
};

class NodeTimersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance().resetForTesting();
    // Has to follow the reset, which takes down the running scene.
    scene = Scene::create();
    Director::getInstance().runWithScene(scene);
  }
  void TearDown() override { Director::getInstance().resetForTesting(); }
  RefPtr<Scene> scene;
};

TEST_F(NodeTimersTest, TimersFollowTheNodesLife) {
  auto n = RefPtr<Counter>::adopt(new Counter());
  int ticks = 0;
  // A node outside a running scene may schedule already; the callbacks are kept waiting instead of
  // being refused.
  n->scheduleUpdate();
  n->schedule([&](float) { ++ticks; }, 0.5f, "half");
  Director::getInstance().tick(1.0f);
  EXPECT_EQ(n->total, 0.0f);  // not running yet
  EXPECT_EQ(ticks, 0);

  scene->addChild(n);
  Director::getInstance().tick(0.5f);
  EXPECT_FLOAT_EQ(n->total, 0.5f);
  // The full second before the node joined is not counted, so the first call comes now, at 0.5 s
  // of running time.
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(n->isScheduled("half"));

  n->unschedule("half");
  Director::getInstance().tick(0.5f);
  EXPECT_EQ(ticks, 1);

  n->removeFromParent();  // clean-up drops the update
  Director::getInstance().tick(0.5f);
  // 0.5 s twice while in the scene; the half second after removal is missing.
  EXPECT_FLOAT_EQ(n->total, 1.0f);
  EXPECT_EQ(Director::getInstance().getScheduler()->callbackCount(), 0u);
}

TEST_F(NodeTimersTest, DestroyedNodeIsNeverCalledBack) {
  int calls = 0;
  {
    auto n = Node::create();
    scene->addChild(n);
    n->scheduleOnce([&](float) { ++calls; }, 1.0f, "later");
    // Passing false leaves the timer scheduled, so destroying the node is what has to take it out.
    n->removeFromParent(false);  // no clean-up, then the last reference goes
  }
  Director::getInstance().tick(2.0f);
  EXPECT_EQ(calls, 0);
  // A timer that was merely paused would also leave calls at 0; the empty scheduler shows that the
  // entry is gone.
  EXPECT_EQ(Director::getInstance().getScheduler()->callbackCount(), 0u);
}

}  // namespace
