/*
 * Checks the director's main loop: the order of work within a tick, pausing, scene changes, frame
 * hooks and the reset used between tests. Callbacks append to a log or a counter, and a renderer
 * that draws nothing notes when a frame begins, so the order can be compared as a list. Scene
 * replacements, pushes and pops are only queued by their calls; a later tick applies them. The
 * tests therefore tick once after each request before they look at the running scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/DelayTime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

// The director is one object for the whole process, so it is reset on both sides of a test to keep
// scenes, pause state and design size from leaking. Frame hooks survive a reset, which is why
// tests that add hooks also remove them.
class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::getInstance().resetForTesting(); }
  void TearDown() override { Director::getInstance().resetForTesting(); }
  Director& d = Director::getInstance();
};

// Notes the start of a frame and the size passed to it. The log must be set before the first tick,
// because beginFrame writes through the pointer without a check, and it must outlive the drawing.
class CountingRenderer : public Renderer {
 public:
  std::vector<std::string>* log = nullptr;
  Size size;
  void beginFrame(const Size& s) override {
    size = s;
    log->push_back("draw");
  }
  void endFrame() override {}
  void drawTexturedQuad(const Texture2D*, const Rect&, const Rect&, const AffineTransform&, const Color4B&) override {}
  void drawSolidRect(const Rect&, const AffineTransform&, const Color4B&) override {}
  void pushScissor(const Rect&) override {}
  void popScissor() override {}
};

TEST_F(DirectorTest, TickRunsTimersThenActionsThenHooksThenDraws) {
  std::vector<std::string> log;
  auto scene = Scene::create();
  d.runWithScene(scene);
  auto renderer = std::make_shared<CountingRenderer>();
  renderer->log = &log;
  d.setRenderer(renderer);
  // The hook is added first, the action second and the timer last, the reverse of the expected run
  // order, so the log shows the phases of a tick and not the order of registration.
  const int hook = d.addFrameHook([&](float) { log.push_back("hook"); });
  // A delay of zero ends within the first tick, and the sequence goes on to its call in that same
  // tick.
  scene->runAction(Sequence::create(DelayTime::create(0.0f), CallFunc::create([&] { log.push_back("action"); })));
  scene->scheduleOnce([&](float) { log.push_back("timer"); }, 0.0f, "t");
  d.tick(0.1f);
  d.removeFrameHook(hook);
  EXPECT_EQ(log, (std::vector<std::string>{"timer", "action", "hook", "draw"}));
  EXPECT_EQ(renderer->size, Size(480, 320));
  EXPECT_EQ(d.getTotalFrames(), 1u);
}

TEST_F(DirectorTest, PauseStopsGameTimeButNotHooksOrDrawing) {
  std::vector<std::string> log;
  auto scene = Scene::create();
  d.runWithScene(scene);
  auto renderer = std::make_shared<CountingRenderer>();
  renderer->log = &log;
  d.setRenderer(renderer);
  int timer = 0;
  scene->schedule([&](float) { ++timer; }, 0.0f, "t");
  scene->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
  const int hook = d.addFrameHook([&](float) { log.push_back("hook"); });
  d.pause();
  d.tick(0.5f);
  EXPECT_EQ(timer, 0);
  EXPECT_EQ(scene->getPositionX(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"hook", "draw"}));
  // Time spent paused is not counted, although the frame was drawn.
  EXPECT_EQ(d.getTotalTime(), 0.0);
  d.resume();
  d.tick(0.5f);
  d.removeFrameHook(hook);
  EXPECT_EQ(timer, 1);
  // Half of a one second move by 10; the half second that passed while paused adds nothing.
  EXPECT_FLOAT_EQ(scene->getPositionX(), 5);
}

TEST_F(DirectorTest, SceneChangesApplyOnTheNextTick) {
  auto first = Scene::create(), second = Scene::create();
  // With no scene running yet, this takes effect at once and needs no tick.
  d.runWithScene(first);
  EXPECT_EQ(d.getRunningScene(), first.get());
  EXPECT_TRUE(first->isRunning());
  first->runAction(MoveBy::create(1.0f, Vec2(10, 0)));

  // Replacing from the scene's own callback: it stays valid until the next tick.
  first->scheduleOnce([&](float) { d.replaceScene(second); }, 0.0f, "go");
  d.tick(0.1f);
  // The request was made during this tick, so the old scene is still the running one when the tick
  // ends.
  EXPECT_EQ(d.getRunningScene(), first.get());
  EXPECT_TRUE(d.hasPendingSceneChange());
  d.tick(0.1f);
  EXPECT_EQ(d.getRunningScene(), second.get());
  EXPECT_FALSE(first->isRunning());
  EXPECT_EQ(first->getNumberOfRunningActions(), 0u);  // cleaned up
  EXPECT_EQ(d.getSceneCount(), 1u);
  EXPECT_EQ(first->referenceCount(), 1u);  // the director let go
}

TEST_F(DirectorTest, PushCoversAndPopUncovers) {
  auto base = Scene::create(), top = Scene::create();
  d.runWithScene(base);
  base->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
  d.pushScene(top);
  // A tick of zero length applies the queued change without moving any action forward.
  d.tick(0.0f);
  EXPECT_EQ(d.getRunningScene(), top.get());
  EXPECT_FALSE(base->isRunning());
  d.tick(0.5f);
  EXPECT_EQ(base->getPositionX(), 0);  // covered: paused, not cleaned up
  d.popScene();
  d.tick(0.0f);
  EXPECT_EQ(d.getRunningScene(), base.get());
  EXPECT_FALSE(top->isRunning());
  d.tick(0.5f);
  // The move continues from where it was covered: 0.5 s of it have run, not 1.0 s.
  EXPECT_FLOAT_EQ(base->getPositionX(), 5);
  d.popScene();
  d.tick(0.0f);
  EXPECT_EQ(d.getRunningScene(), nullptr);
  d.popScene();  // nothing left: no effect
  d.tick(0.0f);
  EXPECT_EQ(d.getSceneCount(), 0u);
}

TEST_F(DirectorTest, FrameHooksCanBeRemovedFromInside) {
  std::vector<int> calls;
  // Declared ahead of the first hook, which captures it by reference and reads it only during a
  // tick, after the real id has been stored.
  int second = 0;
  const int first = d.addFrameHook([&](float) {
    calls.push_back(1);
    d.removeFrameHook(second);
  });
  second = d.addFrameHook([&](float) { calls.push_back(2); });
  // Hook 1 removes hook 2 before its turn comes, so the running pass has to skip an entry that was
  // there when it began.
  d.tick(0.1f);
  d.removeFrameHook(first);
  d.tick(0.1f);
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST_F(DirectorTest, ResetGivesAFreshDirectorButKeepsServiceHooks) {
  int serviceTicks = 0;
  const int service = d.addFrameHook([&](float) { ++serviceTicks; });
  auto scene = Scene::create();
  d.runWithScene(scene);
  d.setDesignSize(Size(800, 480));
  d.pause();
  Scheduler* oldScheduler = d.getScheduler();
  d.resetForTesting();
  EXPECT_EQ(d.getRunningScene(), nullptr);
  // The scene object is alive through the local reference, but the reset has taken it off the
  // stage.
  EXPECT_FALSE(scene->isRunning());
  EXPECT_FALSE(d.isPaused());
  EXPECT_EQ(d.getWinSize(), Size(480, 320));
  EXPECT_NE(d.getScheduler(), oldScheduler);
  // A new scene takes its size from the director's design size, so this shows that 800 by 480 is
  // forgotten.
  EXPECT_EQ(Scene::create()->getContentSize(), Size(480, 320));
  // Runs with no scene at all; hooks still have to be called.
  d.tick(0.1f);
  d.removeFrameHook(service);
  EXPECT_EQ(serviceTicks, 1);
}

}  // namespace
