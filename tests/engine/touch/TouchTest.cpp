/*
 * Checks how touches and the back key travel from an injector through the dispatchers to layers. A
 * touch is offered in order of priority; a layer claims it by returning true from onTouchBegan and
 * from then on receives its moves and its end. A claiming layer that swallows hides the touch from
 * the layers after it. Probe layers write each callback to a shared journal, and the tests compare
 * its order. Layers register with the dispatcher on joining a running scene, so the fixture starts
 * a scene first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/touch/KeyDispatcher.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchInjector.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// A layer that records what it receives; claims a touch when `claims` says so (by
// default when the touch is inside its world bounding box, like a button).
class Probe : public Layer {
 public:
  // Left at true, claimAll makes the probe claim each touch it is offered; false makes the answer
  // depend on its world box. Priority and swallowing are set before the layer joins a scene, so
  // they are in place when it registers.
  static RefPtr<Probe> make(Journal* j, std::string name, int priority, bool swallows, bool claimAll = true) {
    auto p = RefPtr<Probe>::adopt(new Probe());
    p->init();
    p->journal_ = j;
    p->setName(std::move(name));
    p->setTouchPriority(priority);
    p->setSwallowsTouches(swallows);
    p->setTouchEnabled(true);
    p->claimAll_ = claimAll;
    return p;
  }
  bool onTouchBegan(Touch* t) override {
    // Written before the decision, so a layer that declines a touch still leaves a "began" line.
    journal_->push_back(getName() + " began");
    if (onBegan) onBegan();
    return claimAll_ || getWorldBoundingBox().containsPoint(t->getLocation());
  }
  void onTouchMoved(Touch*) override { journal_->push_back(getName() + " moved"); }
  void onTouchEnded(Touch* t) override {
    journal_->push_back(getName() + " ended");
    // Stored ahead of the hook, because the hook may drop the references to this probe; nothing of
    // the object is used after it.
    lastEnd = t->getLocation();
    if (onEnded) onEnded();
  }
  void onTouchCancelled(Touch*) override { journal_->push_back(getName() + " cancelled"); }
  bool onBackKey() override {
    journal_->push_back(getName() + " back");
    return consumeBack;
  }

  // Optional hooks for acting in the middle of a dispatch. Each is tested before the call, since
  // calling an empty std::function throws.
  std::function<void()> onBegan, onEnded;
  Vec2 lastEnd;
  bool consumeBack = false;

 private:
  Journal* journal_ = nullptr;
  bool claimAll_ = true;
};

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance().resetForTesting();
    scene = Scene::create();
    Director::getInstance().runWithScene(scene);
  }
  void TearDown() override { Director::getInstance().resetForTesting(); }

  // The scene is already running, so the probe registers at once and the order of these calls is
  // the order of registration.
  RefPtr<Probe> add(const std::string& name, int priority, bool swallows, bool claimAll = true) {
    auto p = Probe::make(&j, name, priority, swallows, claimAll);
    scene->addChild(p);
    return p;
  }

  // A member and not a local, so that it still exists when TearDown resets the director and stops
  // the scene.
  Journal j;
  RefPtr<Scene> scene;
  TouchInjector touches;
};

TEST_F(TouchTest, OfferedByPriorityNewestFirstAmongEquals) {
  add("late", 10, false);
  add("first0", 0, false);
  add("second0", 0, false);
  add("urgent", -5, false);
  touches.tapAt(Vec2(1, 1));
  // No probe swallows, so all four claim the touch, and the end is delivered in the same order as
  // the beginning.
  EXPECT_EQ(j, (Journal{"urgent began", "second0 began", "first0 began", "late began", "urgent ended",
                        "second0 ended", "first0 ended", "late ended"}));
}

TEST_F(TouchTest, SwallowingClaimerHidesTheTouchFromLaterHandlers) {
  add("below", 0, true);
  add("top", -1, true);
  touches.touchDown(Vec2(1, 1));
  touches.touchMove(Vec2(2, 2));
  touches.touchUp(Vec2(3, 3));
  // "below" was never offered the touch, so it gets no move and no end either.
  EXPECT_EQ(j, (Journal{"top began", "top moved", "top ended"}));
}

TEST_F(TouchTest, OnlyClaimersSeeTheRestOfTheTouch) {
  auto button = add("button", -1, true, false);  // claims inside its box only
  button->setContentSize(Size(10, 10));
  add("background", 0, true);
  // The button is set to swallow, but that only counts once it claims; by declining, it lets the
  // touch pass on.
  touches.tapAt(Vec2(50, 50));  // outside the button: it declines, background claims
  touches.tapAt(Vec2(5, 5));    // inside: button claims and swallows
  EXPECT_EQ(j, (Journal{"button began", "background began", "background ended", "button began", "button ended"}));
  EXPECT_EQ(button->lastEnd, Vec2(5, 5));
}

// The three probes that must be skipped come ahead of "visible" in priority, and all of them claim
// and swallow. If one were offered the touch, "visible" would receive nothing.
TEST_F(TouchTest, HiddenOrDetachedNodesAreNotOffered) {
  auto hidden = add("hidden", -3, true);
  hidden->setVisible(false);
  auto holder = Layer::create();
  scene->addChild(holder);
  auto underHidden = Probe::make(&j, "underHidden", -2, true);
  holder->addChild(underHidden);
  holder->setVisible(false);
  auto detached = Probe::make(&j, "detached", -4, true);  // never added
  add("visible", 0, true);
  touches.tapAt(Vec2(1, 1));
  EXPECT_EQ(j, (Journal{"visible began", "visible ended"}));
  EXPECT_FALSE(Director::getInstance().getTouchDispatcher()->hasDelegate(detached.get()));
}

TEST_F(TouchTest, ClaimedTouchFinishesEvenIfTheClaimerHides) {
  auto p = add("p", 0, true);
  touches.touchDown(Vec2(1, 1));
  // Visibility decides only whether a new touch is offered. One already claimed goes on to its
  // end, so a layer never waits for an end that does not come.
  p->setVisible(false);
  touches.touchUp(Vec2(1, 1));
  EXPECT_EQ(j, (Journal{"p began", "p ended"}));
}

// A full-screen overlay at the lowest priority claims exactly while it is visible.
class Overlay : public Layer {
 public:
  bool onTouchBegan(Touch*) override { return isVisible(); }
};

TEST_F(TouchTest, VisibleOverlayBlocksEverythingBelow) {
  add("game", 0, true);
  auto overlay = RefPtr<Overlay>::adopt(new Overlay());
  overlay->init();
  // Close to the smallest int, so the overlay is asked before the game layer. Swallowing is left
  // at the layer's default, and the empty journal below shows that the touch goes no further.
  overlay->setTouchPriority(-2147483646);
  overlay->setTouchEnabled(true);
  scene->addChild(overlay, 100);
  touches.tapAt(Vec2(1, 1));
  EXPECT_EQ(j, (Journal{}));
  overlay->setVisible(false);
  touches.tapAt(Vec2(1, 1));
  EXPECT_EQ(j, (Journal{"game began", "game ended"}));
}

TEST_F(TouchTest, EditingHandlersDuringDispatchIsSafe) {
  RefPtr<Probe> lower = add("lower", 5, false);
  RefPtr<Probe> top = add("top", 0, false);
  RefPtr<Probe> added;
  top->onBegan = [&] {
    lower->setTouchEnabled(false);  // removed before its turn
    added = Probe::make(&j, "added", 1, false);
    // Its priority of 1 comes after the running handler, yet the dispatch under way does not reach
    // it.
    scene->addChild(added);  // joins for the next touch
  };
  touches.tapAt(Vec2(1, 1));
  EXPECT_EQ(j, (Journal{"top began", "top ended"}));
  // Without this the second tap would create and add another probe.
  top->onBegan = nullptr;
  j.clear();
  touches.tapAt(Vec2(1, 1));
  EXPECT_EQ(j, (Journal{"top began", "added began", "top ended", "added ended"}));
}

TEST_F(TouchTest, HandlerRemovingItselfAndOthersMidTouch) {
  auto a = add("a", 0, false);
  auto b = add("b", 1, false);
  a->onEnded = [&] {
    // The captured RefPtr is about to be reset, so the plain pointer is what remains for the last
    // call.
    Probe* self = a.get();
    a.reset();
    b->removeFromParent();  // b claimed too, but is gone before its end
    // The running hook is itself a member of this probe, so freeing the probe here would destroy
    // the function while it executes.
    self->removeFromParent();  // last reference: kept alive until the handler returns
  };
  touches.tapAt(Vec2(1, 1));
  EXPECT_EQ(j, (Journal{"a began", "b began", "a ended"}));
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(Director::getInstance().getTouchDispatcher()->delegateCount(), 0u);
}

TEST_F(TouchTest, LayersRegisterWhileRunningAndOnPriorityChange) {
  auto p = Probe::make(&j, "p", 0, true);
  auto* dispatcher = Director::getInstance().getTouchDispatcher();
  EXPECT_FALSE(dispatcher->hasDelegate(p.get()));
  scene->addChild(p);
  EXPECT_TRUE(dispatcher->hasDelegate(p.get()));
  auto q = add("q", -1, true);
  // A layer that is already registered has to be sorted again when its priority changes, not only
  // the next time it joins.
  p->setTouchPriority(-2);  // now ahead of q
  touches.tapAt(Vec2(1, 1));
  // Had the old priority of 0 still been in force, q at -1 would have swallowed the tap.
  EXPECT_EQ(j, (Journal{"p began", "p ended"}));
  p->removeFromParent();
  EXPECT_FALSE(dispatcher->hasDelegate(p.get()));
  EXPECT_EQ(dispatcher->delegateCount(), 1u);
}

TEST_F(TouchTest, FingersAreIndependentAndCanBeCancelled) {
  auto p = add("p", 0, false);
  touches.touchDown(Vec2(1, 1), 0);
  touches.touchDown(Vec2(2, 2), 1);
  touches.touchUp(Vec2(2, 2), 1);
  touches.touchDown(Vec2(3, 3), 0);  // finger 0 was never lifted: its old touch is cancelled
  Director::getInstance().getTouchDispatcher()->cancelAllTouches();
  touches.touchUp(Vec2(3, 3), 0);  // already cancelled: ignored
  touches.touchMove(Vec2(3, 3), 7);  // unknown finger: ignored
  // Finger 0 begins, then finger 1 begins and ends; finger 0 going down again cancels its old
  // touch and begins a new one, which cancelAllTouches then ends.
  EXPECT_EQ(j, (Journal{"p began", "p began", "p ended", "p cancelled", "p began", "p cancelled"}));
}

TEST_F(TouchTest, TouchKeepsItsHistory) {
  Touch t(3, Vec2(1, 2));
  t.moveTo(Vec2(4, 6));
  t.moveTo(Vec2(5, 8));
  EXPECT_EQ(t.getId(), 3);
  EXPECT_EQ(t.getStartLocation(), Vec2(1, 2));
  EXPECT_EQ(t.getPreviousLocation(), Vec2(4, 6));
  EXPECT_EQ(t.getLocation(), Vec2(5, 8));
  // The delta covers the last step only, (5 - 4, 8 - 6), and not the way from the start.
  EXPECT_EQ(t.getDelta(), Vec2(1, 2));
}

TEST_F(TouchTest, BackKeyGoesToTheNewestVisibleLayerUntilConsumed) {
  auto lobby = add("lobby", 0, true);
  lobby->setKeypadEnabled(true);
  auto popup = add("popup", 0, true);
  popup->setKeypadEnabled(true);
  auto* keys = Director::getInstance().getKeyDispatcher();
  // False means that no layer used the key, so the caller can act on it; every visible layer has
  // been asked by then.
  EXPECT_FALSE(keys->dispatchBackKey());
  EXPECT_EQ(j, (Journal{"popup back", "lobby back"}));
  j.clear();
  popup->consumeBack = true;
  EXPECT_TRUE(keys->dispatchBackKey());
  EXPECT_EQ(j, (Journal{"popup back"}));
  j.clear();
  // It would still consume the key, but a hidden layer is not asked.
  popup->setVisible(false);
  keys->dispatchBackKey();
  EXPECT_EQ(j, (Journal{"lobby back"}));
  popup->removeFromParent();
  EXPECT_FALSE(keys->hasDelegate(popup.get()));
}

// ---- the injector --------------------------------------------------------------------

TEST_F(TouchTest, TapNodeHitsTheCentreOfItsWorldBox) {
  scene->setPosition(160, 80);  // a scene shifted into a wider design area
  auto panel = Layer::create();
  scene->addChild(panel);
  panel->setPosition(10, 20);
  panel->setScale(2.0f);
  // Claims only inside its own box, so the end recorded below is proof that the tap landed on it.
  auto button = Probe::make(&j, "button", 0, true, false);
  button->setTag(77);
  button->setName("btnSpin");
  button->setContentSize(Size(30, 10));
  button->setPosition(5, 5);
  panel->addChild(button);

  // The button sits two levels below the scene, so the search has to go deeper than direct
  // children.
  EXPECT_EQ(TouchInjector::findNodeByTag(scene.get(), 77), button.get());
  EXPECT_EQ(TouchInjector::findNodeByName(scene.get(), "btnSpin"), button.get());
  EXPECT_EQ(TouchInjector::findNodeByName(scene.get(), "missing"), nullptr);

  EXPECT_TRUE(touches.tapNode(button.get()));
  // 160 + 10 + 2 * (5 + 15), 80 + 20 + 2 * (5 + 5)
  EXPECT_EQ(button->lastEnd, Vec2(210, 120));
  EXPECT_EQ(j, (Journal{"btnSpin began", "btnSpin ended"}));

  panel->setVisible(false);
  // The button's own visible flag is still set; a hidden parent is enough for the tap to be
  // refused and reported as false.
  EXPECT_FALSE(touches.tapNode(button.get()));
  EXPECT_FALSE(touches.tapNode(nullptr));
}

}  // namespace
