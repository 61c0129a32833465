/*
 * Drives actions on nodes by ticking the director with chosen time steps and checks where the
 * nodes end up and when callbacks fire. A test hands an action to a node with runAction, and each
 * director tick then advances it. Expected values are worked out from elapsed time over duration,
 * so the step sizes are part of what is tested. Later tests stop, pause or remove nodes, some of
 * them from inside a running callback, and the last ones cover progress bars and frame animation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A running scene with one running node; time is advanced by ticking the director.
class ActionTest : public ::testing::Test {
 protected:
  // The node has to be in the running scene: actions on a node outside it stay paused, as
  // PausedTargetsDoNotAdvance shows.
  void SetUp() override {
    Director::getInstance().resetForTesting();
    scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  void TearDown() override { Director::getInstance().resetForTesting(); }

  static void tick(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) Director::getInstance().tick(dt);
  }

  RefPtr<Scene> scene;
  RefPtr<Node> node;
};

// ---- ending exactly on the duration ------------------------------------------------------

struct EndCase {
  const char* name;
  float duration;
  float dt;
  int ticksToFinish;  // the tick on which the move must end
};

// Combines the scene fixture with the table of durations and steps below.
class ActionEndTest : public ActionTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ActionEndTest, EndsExactlyOnTheTargetAndCompletesOnce) {
  const auto& c = GetParam();
  int completions = 0;
  int completedOnTick = -1;
  int tickNo = 0;
  // Neither coordinate has an exact binary form, so start plus difference may miss the target by a
  // rounding error. The exact comparison below demands the target itself.
  node->setPosition(0.1f, 0.7f);
  node->runAction(Sequence::create(MoveTo::create(c.duration, Vec2(317.3f, -41.9f)),
                                   CallFunc::create([&] { ++completions; completedOnTick = tickNo; })));
  // The 20 extra ticks would reveal a second completion or a node that keeps moving after the end.
  for (tickNo = 1; tickNo <= c.ticksToFinish + 20; ++tickNo) tick(c.dt);
  EXPECT_EQ(node->getPosition(), Vec2(317.3f, -41.9f));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completedOnTick, c.ticksToFinish);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The expected tick is the duration divided by the step, rounded up, and at least 1: 0.4 / 0.15 =
// 2.67 gives 3. In the 1/600 and 1/60 rows the added-up float steps may land a hair beside the
// duration, and the move must still end on the even tick.
INSTANTIATE_TEST_SUITE_P(
    Ticks, ActionEndTest,
    ::testing::Values(EndCase{"thousandSmallTicks", 1000.0f / 600.0f, 1.0f / 600.0f, 1000},
                      EndCase{"sixtyFps", 1.0f, 1.0f / 60.0f, 60},
                      EndCase{"reelStep", 0.4f, 1.0f / 60.0f, 24},
                      EndCase{"tickNotDividingDuration", 0.4f, 0.15f, 3},
                      EndCase{"oneHugeTick", 0.4f, 5.0f, 1},
                      EndCase{"zeroDuration", 0.0f, 1.0f / 60.0f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, LeftoverTimeCarriesIntoTheNextStep) {
  node->runAction(Sequence::create(MoveBy::create(0.4f, Vec2(0, -300)), MoveBy::create(0.4f, Vec2(100, 0))));
  // 0.25 s of 0.4 s is 62.5 % of the way, so y is -187.5.
  tick(0.25f);
  EXPECT_FLOAT_EQ(node->getPositionY(), -300 * 0.25f / 0.4f);
  tick(0.25f);  // 0.1 s into the second move
  // The first move stops at its full distance although the tick went 0.1 s past its end; that rest
  // takes x to 100 x 0.1 / 0.4 = 25.
  EXPECT_FLOAT_EQ(node->getPositionY(), -300);
  EXPECT_NEAR(node->getPositionX(), 100 * 0.1f / 0.4f, 1e-3);
  // 0.1 s + 0.3 s completes the second move.
  tick(0.3f);
  EXPECT_EQ(node->getPosition(), Vec2(100, -300));
}

// The reel run: rounds of (move down one strip, jump back up when below 0), a final
// settle, and the stop call. Each round reads the position the jump left.
TEST_F(ActionTest, ReelRunEndsOnTimeWithEveryJumpApplied) {
  int jumps = 0;
  int doneOnTick = -1;
  int tickNo = 0;
  auto jump = CallFuncN::create([&](Node* n) {
    ++jumps;
    // The test is strictly below 0, so a round that ends at 0 leaves the node there and the next
    // round starts from 0.
    if (n->getPositionY() < 0) n->setPositionY(315);
  });
  const int rounds = 4;
  node->runAction(Sequence::create(Repeat::create(Sequence::create(MoveBy::create(0.4f, Vec2(0, -315)), jump), rounds),
                                   MoveBy::create(0.4f, Vec2(0, -325)), MoveBy::create(0.4f, Vec2(0, 10)),
                                   CallFunc::create([&] { doneOnTick = tickNo; })));
  // Runs well past tick 144, so a late finish shows up as a wrong tick number and not as -1.
  for (tickNo = 1; tickNo <= 200; ++tickNo) tick(1.0f / 60.0f);
  EXPECT_EQ(jumps, rounds);
  EXPECT_EQ(doneOnTick, 144);  // (4 + 2) x 0.4 s at 60 ticks per second
  // Rounds alternate 0 -> -315 (jump to 315) and 315 -> 0; the settle then goes
  // 0 - 325 + 10.
  EXPECT_FLOAT_EQ(node->getPositionY(), -315);
}

TEST_F(ActionTest, TargetStateIsReadWhenTheStepStarts) {
  node->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(0.5f, Vec2(10, 0))));
  // Still inside the delay. If the move had read its start when the sequence was run, it would end
  // at 10 and not at 110.
  tick(0.25f);
  node->setPosition(100, 0);  // moved by someone else before the move begins
  tick(0.5f, 3);
  EXPECT_EQ(node->getPosition(), Vec2(110, 0));
}

// ---- composites ------------------------------------------------------------------------

TEST_F(ActionTest, SpawnEndsEachActionOnItsOwnDuration) {
  // The three parts last 1, 0.5 and 2 s, and the spawn as a whole ends with the longest.
  node->runAction(Spawn::create(MoveTo::create(1.0f, Vec2(10, 0)), ScaleTo::create(0.5f, 3.0f),
                                FadeTo::create(2.0f, 0)));
  tick(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 5);
  EXPECT_FLOAT_EQ(node->getScale(), 3);
  tick(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);
  // Half of 255 is 127.5, and the opacity is rounded up to 128.
  EXPECT_EQ(node->getOpacity(), 128);  // half way from 255
  tick(1.0f);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesLeftoverBetweenRounds) {
  int rounds = 0;
  node->runAction(RepeatForever::create(
      Sequence::create(RotateBy::create(15.0f, 360.0f), CallFunc::create([&] { ++rounds; }))));
  // A round needs 21.4 ticks. If the leftover were dropped at each round's end, a round would take
  // 22 ticks and three would need 66, so the count would be 2.
  tick(0.7f, 65);  // 45.5 s in ticks that never land on a round boundary
  EXPECT_EQ(rounds, 3);
  // Rotation adds up without wrapping at 360: three full turns plus 0.5 s of the fourth, which is
  // 12 degrees, make 1092.
  EXPECT_NEAR(node->getRotation(), 3 * 360 + 360 * 0.5f / 15, 1e-2);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// One kind of action and the single node property it is judged by. The action comes from a
// function, so it is built when the test runs, not when the table is made. Each one lasts 1 s,
// which the two half-second ticks rely on.
struct IntervalCase {
  const char* name;
  std::function<RefPtr<FiniteTimeAction>()> make;
  std::function<float(const Node&)> read;
  float half;  // value after half the duration
  float end;
};

class IntervalActionTest : public ActionTest, public ::testing::WithParamInterface<IntervalCase> {};

// Node starts at position (10, 20), scale 2, rotation 30, opacity 255.
TEST_P(IntervalActionTest, HalfWayAndEnd) {
  const auto& c = GetParam();
  node->setPosition(10, 20);
  node->setScale(2.0f);
  node->setRotation(30.0f);
  // Run after the start values are set, because the relative actions build on them: scaleBy 3 from
  // scale 2 ends at 6.
  node->runAction(c.make());
  tick(0.5f);
  EXPECT_NEAR(c.read(*node), c.half, 1e-3);
  tick(0.5f);
  EXPECT_FLOAT_EQ(c.read(*node), c.end);
}

// Half values follow from the start state: rotateBy gives 30 - 45 = -15, and rotateTo goes
// straight from 30 to 330 through 180, not the short way round. With rate 2, easeIn squares the
// progress (0.25 x 8 = 2, so 12), easeOut takes its root (0.7071), and easeInOut is at exactly
// half in the middle.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IntervalActionTest,
    ::testing::Values(
        IntervalCase{"moveBy", [] { return MoveBy::create(1, Vec2(4, 0)); },
                     [](const Node& n) { return n.getPositionX(); }, 12, 14},
        IntervalCase{"scaleBy", [] { return ScaleBy::create(1, 3.0f); }, [](const Node& n) { return n.getScale(); }, 4, 6},
        IntervalCase{"scaleToXY", [] { return ScaleTo::create(1, 1.0f, 4.0f); },
                     [](const Node& n) { return n.getScaleY(); }, 3, 4},
        IntervalCase{"rotateTo", [] { return RotateTo::create(1, 330.0f); },
                     [](const Node& n) { return n.getRotation(); }, 180, 330},
        IntervalCase{"rotateBy", [] { return RotateBy::create(1, -90.0f); },
                     [](const Node& n) { return n.getRotation(); }, -15, -60},
        IntervalCase{"fadeOut", [] { return FadeOut::create(1); },
                     [](const Node& n) { return static_cast<float>(n.getOpacity()); }, 128, 0},
        IntervalCase{"easeIn", [] { return EaseIn::create(MoveBy::create(1, Vec2(8, 0)), 2.0f); },
                     [](const Node& n) { return n.getPositionX(); }, 12, 18},
        IntervalCase{"easeOut", [] { return EaseOut::create(MoveBy::create(1, Vec2(8, 0)), 2.0f); },
                     [](const Node& n) { return n.getPositionX(); }, 10 + 8 * 0.70710678f, 18},
        IntervalCase{"easeInOut", [] { return EaseInOut::create(MoveBy::create(1, Vec2(8, 0)), 2.0f); },
                     [](const Node& n) { return n.getPositionX(); }, 14, 18},
        IntervalCase{"easedSequence",
                     [] {
                       // The easing bends the time of the whole sequence. At 0.5 s the eased
                       // progress is 0.25, which is halfway through the first inner move: 10 + 2 =
                       // 12. With each move eased by itself, the first would already be finished
                       // at 14.
                       return EaseIn::create(
                           Sequence::create(MoveBy::create(0.5f, Vec2(4, 0)), MoveBy::create(0.5f, Vec2(4, 0))), 2.0f);
                     },
                     [](const Node& n) { return n.getPositionX(); }, 12, 18}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, InstantActions) {
  auto parent = Node::create();
  scene->addChild(parent);
  auto child = Node::create();
  parent->addChild(child);
  child->runAction(Sequence::create(Hide::create(), Place::create(Vec2(7, 8)), DelayTime::create(1.0f), Show::create(),
                                    RemoveSelf::create()));
  // Hide and Place take no time, so both are done in the first tick, which still gives its full
  // 0.5 s to the delay.
  tick(0.5f);
  EXPECT_FALSE(child->isVisible());
  EXPECT_EQ(child->getPosition(), Vec2(7, 8));
  // The delay ends on this tick, and Show and RemoveSelf follow within it. The local reference
  // keeps the child alive so it can be inspected after its removal.
  tick(0.5f);
  EXPECT_TRUE(child->isVisible());
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

// An action object serves one node at a time, so a second runAction with it returns null. A clone
// can run beside the original.
TEST_F(ActionTest, ClonesRunIndependently) {
  auto move = MoveBy::create(1.0f, Vec2(10, 0));
  auto other = Node::create();
  scene->addChild(other);
  EXPECT_NE(node->runAction(move), nullptr);
  EXPECT_EQ(other->runAction(move), nullptr);  // already running elsewhere
  EXPECT_NE(other->runAction(move->clone()), nullptr);
  tick(1.0f);
  EXPECT_EQ(node->getPosition(), Vec2(10, 0));
  EXPECT_EQ(other->getPosition(), Vec2(10, 0));
}

// ---- tags, stopping, pausing -------------------------------------------------------------

TEST_F(ActionTest, TaggedActions) {
  int fired = 0;
  auto delayed = Sequence::create(DelayTime::create(1.0f), CallFunc::create([&] { ++fired; }));
  delayed->setTag(1);
  auto other = MoveBy::create(2.0f, Vec2(2, 0));
  other->setTag(0);
  node->runAction(delayed);
  node->runAction(other);
  EXPECT_EQ(node->getActionByTag(1), delayed.get());
  EXPECT_EQ(node->getActionByTag(5), nullptr);
  // Stopping by tag ends the delayed call before it fires and leaves the action tagged 0 running,
  // which covers 1 of its 2 units in the next second.
  node->stopActionByTag(1);
  EXPECT_EQ(node->getActionByTag(1), nullptr);
  tick(1.0f);
  EXPECT_EQ(fired, 0);
  EXPECT_FLOAT_EQ(node->getPositionX(), 1);
  // A stopped move leaves the node where it is, at 1, and does not jump to its end.
  node->stopAllActions();
  tick(1.0f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The first call stops the very sequence that is being stepped. The following call is instant and
// would otherwise run in the same tick, so the step has to notice the stop before going on.
TEST_F(ActionTest, CallStoppingItsOwnNodeEndsTheSequenceSafely) {
  int after = 0;
  node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                   CallFunc::create([&] { ++after; }), MoveBy::create(1, Vec2(5, 5))));
  // 2 s in all, longer than the 1 s move, so any surviving part would show.
  tick(0.1f, 20);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(ActionTest, CallReleasingItsNodeIsSafe) {
  int after = 0;
  // A plain pointer that adds no reference, so the callback can reach the node without keeping it
  // alive.
  Node* raw = node.get();
  raw->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] {
                                    raw->removeFromParent();  // the scene held the last other reference
                                  }),
                                  CallFunc::create([&] { ++after; })));
  // Drops the fixture's own reference. The node then dies inside the callback, while its sequence
  // is still being stepped, so raw must not be used after the ticks.
  node.reset();
  tick(0.1f, 5);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, ActionRunDuringTheStepStartsOnTheNextTick) {
  auto other = Node::create();
  scene->addChild(other);
  node->runAction(Sequence::create(DelayTime::create(0.5f),
                                   CallFunc::create([&] { other->runAction(MoveBy::create(1.0f, Vec2(10, 0))); })));
  // The call fires at the end of this tick. If the new move also received this tick's 0.5 s, it
  // would be at 5 already and at 10 after the next.
  tick(0.5f);
  EXPECT_EQ(other->getPositionX(), 0);
  tick(0.5f);
  EXPECT_FLOAT_EQ(other->getPositionX(), 5);
}

TEST_F(ActionTest, PausedTargetsDoNotAdvance) {
  auto offstage = Node::create();  // not in the running scene
  // The action is accepted at once but gets no time until its node enters the running scene.
  offstage->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
  node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
  tick(0.5f);
  EXPECT_EQ(offstage->getPositionX(), 0);
  EXPECT_FLOAT_EQ(node->getPositionX(), 5);

  // Time that passes during a pause is lost, not caught up: after the node's pause and the
  // director's, the move resumes at 5 and needs its remaining 0.5 s.
  node->pause();
  tick(0.25f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 5);
  node->resume();

  Director::getInstance().pause();
  tick(0.25f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 5);
  Director::getInstance().resume();

  scene->addChild(offstage);  // entering starts it
  tick(0.5f);
  EXPECT_FLOAT_EQ(offstage->getPositionX(), 5);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

// Removal stops a node's actions by default. Passing false keeps them, paused with their progress,
// so they go on when the node is added again.
TEST_F(ActionTest, RemovingANodeStopsItsActionsUnlessKept) {
  auto kept = Node::create();
  scene->addChild(kept);
  kept->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
  node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
  tick(0.5f);
  node->removeFromParent();
  kept->removeFromParent(false);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
  tick(0.25f);
  EXPECT_FLOAT_EQ(kept->getPositionX(), 5);  // off stage: paused
  scene->addChild(kept);
  // The kept action has half its second left and ends at 10. The removed node stays at 5, where
  // its action was dropped.
  tick(0.5f);
  EXPECT_FLOAT_EQ(kept->getPositionX(), 10);
  EXPECT_FLOAT_EQ(node->getPositionX(), 5);
}

// ---- progress bars and frame animation --------------------------------------------------

class Bar : public Node, public ProgressTarget {
 public:
  // Progress actions reach the bar through these two overrides, so a test sees their effect in the
  // public field.
  void setPercentage(float p) override { percentage = p; }
  float getPercentage() const override { return percentage; }
  float percentage = 0.0f;
};

TEST_F(ActionTest, ProgressActionsFillBars) {
  auto bar = RefPtr<Bar>::adopt(new Bar());
  scene->addChild(bar);
  // ProgressTo starts from the value it finds: from 20 to 60, half the time gives 40.
  bar->percentage = 20.0f;
  bar->runAction(Sequence::create(ProgressTo::create(1.0f, 60.0f), ProgressFromTo::create(1.0f, 100.0f, 0.0f)));
  tick(0.5f);
  EXPECT_FLOAT_EQ(bar->percentage, 40.0f);
  // At 0.99 s the bar is at 20 + 40 x 0.99 = 59.6, just before the switch.
  tick(0.49f);
  EXPECT_NEAR(bar->percentage, 59.6f, 1e-3);
  tick(0.01f);  // the boundary: the first ends and the second starts at its "from"
  EXPECT_FLOAT_EQ(bar->percentage, 100.0f);
  tick(0.25f);
  EXPECT_FLOAT_EQ(bar->percentage, 75.0f);
  tick(0.75f);
  EXPECT_FLOAT_EQ(bar->percentage, 0.0f);
  // A plain node just waits the duration out.
  node->runAction(ProgressTo::create(1.0f, 50.0f));
  tick(1.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A node that logs the frames handed to it. The log holds plain pointers that serve for
// comparison, so the frames must be kept alive elsewhere, while current holds a real reference.
class FrameRecorder : public Node {
 public:
  void setDisplayFrame(Ref* frame) override {
    current = frame;
    shown.push_back(frame);
  }
  RefPtr<Ref> getDisplayFrame() const override { return current; }
  RefPtr<Ref> current;
  std::vector<Ref*> shown;
};

// All frames share one texture and the same rectangle, so tests tell them apart by object
// identity. The 16 bytes are 2 x 2 pixels of 4 channels.
std::vector<RefPtr<SpriteFrame>> makeFrames(int n) {
  Image image;
  image.initWithRgba(2, 2, std::vector<std::uint8_t>(16, 255));
  auto texture = Texture2D::createWithImage(std::move(image));
  std::vector<RefPtr<SpriteFrame>> frames;
  for (int i = 0; i < n; ++i) frames.push_back(SpriteFrame::createWithTexture(texture, Rect(0, 0, 1, 1)));
  return frames;
}

TEST_F(ActionTest, AnimateHandsOverEachFrameOnTimeAndLoops) {
  auto frames = makeFrames(3);
  auto rec = RefPtr<FrameRecorder>::adopt(new FrameRecorder());
  scene->addChild(rec);
  // 3 frames x 0.1 s x 2 loops make 0.6 s.
  auto animation = Animation::create(frames, 0.1f, 2);
  rec->runAction(Animate::create(animation));
  std::vector<Ref*> expected;
  for (int loop = 0; loop < 2; ++loop)
    for (auto& f : frames) expected.push_back(f.get());
  // Steps of half a frame: a frame handed over again on the tick between two changes would make
  // the log longer than the six expected. The 1 s total also runs past the end.
  tick(0.05f, 20);
  EXPECT_EQ(rec->shown, expected);
  EXPECT_EQ(rec->current.get(), frames[2].get());  // the last frame stays
}

TEST_F(ActionTest, AnimateRestoresTheOriginalFrameWhenAskedEvenIfStoppedEarly) {
  auto frames = makeFrames(3);
  auto original = makeFrames(1)[0];
  auto rec = RefPtr<FrameRecorder>::adopt(new FrameRecorder());
  scene->addChild(rec);
  // Set before the action runs, since this is the frame it has to find through getDisplayFrame and
  // remember.
  rec->current = original;
  auto animation = Animation::create(frames, 0.1f);
  animation->setRestoreOriginalFrame(true);
  auto act = rec->runAction(Animate::create(animation));
  // 0.15 s falls in the second frame's span, 0.1 to 0.2 s, and halfway through the 0.3 s
  // animation.
  tick(0.15f);
  EXPECT_EQ(rec->current.get(), frames[1].get());
  // The animation never completes here, so the original frame can only come back through the stop
  // itself.
  rec->stopAction(act);
  EXPECT_EQ(rec->current.get(), original.get());
}

}  // namespace
