/*
 * Checks the scene tree: child order, lookup, ownership, transforms, cascading colour and opacity,
 * life cycle events and drawing order. Parents hold counted references to their children, while a
 * child's link to its parent is cleared when the parent goes. Points and boxes pass from a node
 * through each ancestor to the world, and the expected numbers are worked out by hand. For events
 * and drawing, a tracing node writes each callback to a shared journal, whose order is then
 * compared with the expected list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class NodeTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::getInstance().resetForTesting(); }
  void TearDown() override { Director::getInstance().resetForTesting(); }
};

// Lists tags in the order the parent stores its children, without sorting, so the result shows the
// parent's own order.
std::vector<int> tagsOf(const Node& n) {
  std::vector<int> tags;
  for (const auto& c : n.getChildren()) tags.push_back(c->getTag());
  return tags;
}

TEST_F(NodeTest, ChildrenStayOrderedByZThenArrival) {
  auto parent = Node::create();
  auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
  // The last two arguments are z and tag. Tags follow arrival, so tags 1 and 3, both at z 1, show
  // how ties are settled.
  parent->addChild(a, 1, 1);
  parent->addChild(b, 0, 2);
  parent->addChild(c, 1, 3);
  parent->addChild(d, -1, 4);
  EXPECT_EQ(tagsOf(*parent), (std::vector<int>{4, 2, 1, 3}));

  // Re-ordering to the same z puts the node after its equals.
  a->setLocalZOrder(1);
  // The z value did not change, yet the node moved behind tag 3: setting z counts as a new arrival
  // among equals.
  EXPECT_EQ(tagsOf(*parent), (std::vector<int>{4, 2, 3, 1}));
  parent->reorderChild(d, 5);
  EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 3, 1, 4}));
}

TEST_F(NodeTest, LookupByTagAndName) {
  auto parent = Node::create();
  auto a = Node::create(), b = Node::create();
  parent->addChild(a, 0, 7);
  parent->addChild(b, 0, std::string("button"));
  // Lookups return plain pointers that add no reference, hence the comparison with get().
  EXPECT_EQ(parent->getChildByTag(7), a.get());
  EXPECT_EQ(parent->getChildByName("button"), b.get());
  EXPECT_EQ(parent->getChildByTag(8), nullptr);
  EXPECT_EQ(parent->getChildByName("nope"), nullptr);
  parent->removeChildByTag(7);
  parent->removeChildByName("button");
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// A refused add leaves both sides as they were and is not reported to the caller; the checks at
// the end look at parents and child counts for that reason.
TEST_F(NodeTest, RefusesAddsThatWouldBreakTheTree) {
  auto root = Node::create(), mid = Node::create(), leaf = Node::create(), other = Node::create();
  root->addChild(mid);
  mid->addChild(leaf);
  other->addChild(leaf);  // already has a parent
  mid->addChild(root);    // ancestor: would make a cycle
  leaf->addChild(leaf);   // itself
  EXPECT_EQ(leaf->getParent(), mid.get());
  EXPECT_EQ(other->getChildrenCount(), 0u);
  EXPECT_EQ(root->getParent(), nullptr);
  EXPECT_EQ(leaf->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ParentOwnsChildrenAndChildrenOutliveParents) {
  auto child = Node::create();
  {
    auto parent = Node::create();
    parent->addChild(child);
    // One reference is the local variable, the other belongs to the parent.
    EXPECT_EQ(child->referenceCount(), 2u);
  }
  // The link has to be cleared when the parent is destroyed, or the surviving child would point at
  // freed memory.
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_EQ(child->referenceCount(), 1u);

  auto parent = Node::create();
  parent->addChild(child);
  child->removeFromParent();
  EXPECT_EQ(child->referenceCount(), 1u);
  parent->addChild(child);
  parent->removeAllChildren();
  EXPECT_EQ(child->getParent(), nullptr);
}

// One node's settings, with a point to send through them and the box expected in the parent. The
// anchor is a fraction of the size: 0.5 of 4 by 2 is the point (2,1), which lands on the position.
struct TransformCase {
  const char* name;
  Vec2 position;
  Vec2 anchor;
  Size size;
  float scaleX, scaleY, rotation;
  Vec2 local;     // a point in the node
  Vec2 expected;  // where it lands in the parent (the world here)
  Rect box;
};

// NodeTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NodeTransformTest : public NodeTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransformTest, MapsPointsAndBoxes) {
  const auto& c = GetParam();
  auto n = Node::create();
  n->setPosition(c.position);
  n->setAnchorPoint(c.anchor);
  n->setContentSize(c.size);
  n->setScale(c.scaleX, c.scaleY);
  n->setRotation(c.rotation);
  const Vec2 world = n->convertToWorldSpace(c.local);
  EXPECT_NEAR(world.x, c.expected.x, 1e-4);
  EXPECT_NEAR(world.y, c.expected.y, 1e-4);
  // Sends the result back through the inverse, which must return the starting point. This needs
  // scales other than zero, since a zero scale has no inverse.
  const Vec2 back = n->convertToNodeSpace(world);
  EXPECT_NEAR(back.x, c.local.x, 1e-4);
  EXPECT_NEAR(back.y, c.local.y, 1e-4);
  const Rect box = n->getBoundingBox();
  EXPECT_NEAR(box.getMinX(), c.box.getMinX(), 1e-4);
  EXPECT_NEAR(box.getMinY(), c.box.getMinY(), 1e-4);
  // Width and height stay positive even under a negative scale; the mirror case moves the left
  // edge to -4 and keeps a width of 4.
  EXPECT_NEAR(box.size.width, c.box.size.width, 1e-4);
  EXPECT_NEAR(box.size.height, c.box.size.height, 1e-4);
}

// For scaleAboutAnchor, the corner (4,2) is (2,1) away from the anchor, which scales by 2 and 3 to
// (4,3) and lands on (10+4, 20+3) = (14,23). The box grows to 8 by 6 around the same anchor, so it
// starts at (6,17). In rotate90 the 4 by 2 box becomes 2 wide and 4 high, reaching down to y = -4.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{"translate", {10, 20}, {0, 0}, {4, 2}, 1, 1, 0, {1, 1}, {11, 21}, {10, 20, 4, 2}},
        TransformCase{"anchorCentre", {10, 20}, {0.5f, 0.5f}, {4, 2}, 1, 1, 0, {0, 0}, {8, 19}, {8, 19, 4, 2}},
        TransformCase{"scaleAboutAnchor", {10, 20}, {0.5f, 0.5f}, {4, 2}, 2, 3, 0, {4, 2}, {14, 23}, {6, 17, 8, 6}},
        TransformCase{"mirror", {0, 0}, {0, 0}, {4, 2}, -1, 1, 0, {4, 0}, {-4, 0}, {-4, 0, 4, 2}},
        // Positive rotation is clockwise: the local x axis turns towards -y.
        TransformCase{"rotate90", {0, 0}, {0, 0}, {4, 2}, 1, 1, 90, {1, 0}, {0, -1}, {0, -4, 2, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTest, WorldTransformComposesParents) {
  auto root = Node::create(), mid = Node::create(), leaf = Node::create();
  root->addChild(mid);
  mid->addChild(leaf);
  root->setPosition(100, 50);
  mid->setScale(2.0f);
  mid->setPosition(10, 0);
  leaf->setPosition(5, 5);
  leaf->setContentSize(Size(10, 10));
  // Worked from the inside out: (1,1) is (6,6) in mid, doubled and moved to (22,12) in root, then
  // (122,62) in the world.
  const Vec2 w = leaf->convertToWorldSpace(Vec2(1, 1));
  EXPECT_FLOAT_EQ(w.x, 100 + 10 + 2 * (5 + 1));
  EXPECT_FLOAT_EQ(w.y, 50 + 2 * (5 + 1));
  const Rect wb = leaf->getWorldBoundingBox();
  EXPECT_EQ(wb, Rect(120, 60, 20, 20));
  // This box is in the parent's space, so mid's scale of 2 does not show in it as it does in the
  // world box.
  EXPECT_EQ(leaf->getBoundingBox(), Rect(5, 5, 10, 10));
  // Moving an ancestor moves the world box (no stale cache).
  root->setPosition(0, 0);
  EXPECT_EQ(leaf->getWorldBoundingBox(), Rect(20, 10, 20, 20));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
  auto parent = Node::create(), child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  child->setOpacity(200);
  parent->setColor(Color3B(255, 0, 128));
  // Without cascading the child shows its own values, whatever the parent has.
  EXPECT_EQ(child->getDisplayedOpacity(), 200);
  EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  // Integer arithmetic: 25600 / 255 is 100.39 and is cut to 100. Switching cascading on also has
  // to reach children that were added before.
  EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
  EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
}

TEST_F(NodeTest, UserSlots) {
  auto n = Node::create();
  auto payload = Node::create();
  n->setUserObject(payload);
  int x = 0;
  n->setUserData(&x);
  n->setUserInt(42);
  EXPECT_EQ(n->getUserObject(), payload.get());
  // The user object is held by a counted reference, so the node keeps it alive. User data is a
  // plain pointer without a count, so its target must outlive its use.
  EXPECT_EQ(payload->referenceCount(), 2u);
  EXPECT_EQ(n->getUserData(), &x);
  EXPECT_EQ(n->getUserInt(), 42);
}

// ---- life cycle ------------------------------------------------------------------------

struct Journal {
  // Events in the order they happened, each as a verb and the node's name; the nodes of one test
  // share a journal.
  std::vector<std::string> lines;
};

// Writes each life cycle event before passing it to Node, which hands it on to the children. That
// is why a parent's line comes before its children's, on exit as well as on entry. The journal is
// not owned and must outlive every event the node can receive.
class TracingNode : public Node {
 public:
  static RefPtr<TracingNode> make(Journal* j, std::string name) {
    auto n = RefPtr<TracingNode>::adopt(new TracingNode());
    n->journal_ = j;
    n->setName(std::move(name));
    return n;
  }
  void onEnter() override {
    journal_->lines.push_back("enter " + getName());
    Node::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    journal_->lines.push_back("shown " + getName());
    Node::onEnterTransitionDidFinish();
  }
  void onExit() override {
    journal_->lines.push_back("exit " + getName());
    Node::onExit();
  }
  void draw(Renderer&, const AffineTransform&) override { journal_->lines.push_back("draw " + getName()); }

 private:
  Journal* journal_ = nullptr;
};

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
  Journal j;
  auto scene = Scene::create();
  auto a = TracingNode::make(&j, "a");
  auto b = TracingNode::make(&j, "b");
  a->addChild(b);
  scene->addChild(a);
  // Building a tree sends no events as long as no scene above it is running.
  EXPECT_TRUE(j.lines.empty());
  EXPECT_FALSE(a->isRunning());

  Director::getInstance().runWithScene(scene);
  // Two passes over the tree: every node has entered before the first one is told that it is
  // shown.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"enter a", "enter b", "shown a", "shown b"}));
  EXPECT_TRUE(b->isRunning());
  EXPECT_EQ(b->getScene(), scene.get());

  j.lines.clear();
  auto c = TracingNode::make(&j, "c");
  b->addChild(c);  // joining a running tree enters at once
  EXPECT_EQ(j.lines, (std::vector<std::string>{"enter c", "shown c"}));

  j.lines.clear();
  // This also takes the tracing nodes out of the scene before the local journal is gone, since
  // TearDown stops the scene only after the test body has returned.
  a->removeFromParent();
  EXPECT_EQ(j.lines, (std::vector<std::string>{"exit a", "exit b", "exit c"}));
  EXPECT_FALSE(c->isRunning());
  EXPECT_EQ(c->getScene(), nullptr);
}

// Gives visit something to call while nothing is drawn.
class RecordingRenderer : public Renderer {
 public:
  int frames = 0;
  void beginFrame(const Size&) override { ++frames; }
  void endFrame() override {}
  void drawTexturedQuad(const Texture2D*, const Rect&, const Rect&, const AffineTransform&, const Color4B&) override {}
  void drawSolidRect(const Rect&, const AffineTransform&, const Color4B&) override {}
  void pushScissor(const Rect&) override {}
  void popScissor() override {}
};

TEST_F(NodeTest, VisitDrawsNegativeZFirstAndSkipsHiddenSubtrees) {
  Journal j;
  auto root = TracingNode::make(&j, "root");
  auto back = TracingNode::make(&j, "back");
  auto front = TracingNode::make(&j, "front");
  auto hidden = TracingNode::make(&j, "hidden");
  auto underHidden = TracingNode::make(&j, "underHidden");
  // Added out of z order, so the drawing order below cannot come from arrival.
  root->addChild(front, 1);
  root->addChild(back, -1);
  root->addChild(hidden, 0);
  hidden->addChild(underHidden);
  hidden->setVisible(false);
  RecordingRenderer r;
  // Called directly, without a scene or a tick: drawing a tree does not depend on it running.
  root->visit(r);
  // Children below zero come before their parent's own drawing and the rest after it. The hidden
  // node at z 0 leaves no line, and neither does its child.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"draw back", "draw root", "draw front"}));
  // The node's own flag was never changed; the answer comes from its hidden parent.
  EXPECT_FALSE(underHidden->isVisibleInTree());
}

}  // namespace
