/*
 * Implements the scene tree: parents own their children through counted references, while a child
 * points back with a plain pointer that is cleared when the link ends. Entering and exiting spread
 * from a node to its children, and the running state decides whether new actions and timers start
 * at once or wait. Drawing walks the same tree, passing each node's world transform down so that
 * ancestors are not recomputed for every child. Children stay sorted by z-order, which both
 * insertion and drawing rely on.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// One counter serves all parents, so a larger number means a later insertion anywhere in the
// program.
std::uint64_t nextArrival() {
  static std::uint64_t counter = 0;
  return ++counter;
}
}  // namespace

RefPtr<Node> Node::create() { return makeInitialised<Node>(); }

// The managers are taken from the director once and kept, so a node made before resetForTesting
// goes on using the old ones.
Node::Node()
    : scheduler_(Director::getInstance().getScheduler()),
      actionManager_(Director::getInstance().getActionManager()) {}

// Actions and timers are filed under this pointer, and the update timer captures it, so they must
// go before the memory does. Children may be held elsewhere and outlive the node, hence their
// parent pointers are cleared.
Node::~Node() {
  actionManager_->removeAllActionsFromTarget(this);
  scheduler_->unscheduleAllForTarget(this);
  for (auto& child : children_) child->parent_ = nullptr;
}

// ---- hierarchy -----------------------------------------------------------------------

void Node::addChild(Node* child) {
  if (child) addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) return;
  // Set before the child is inserted, so its onEnter already sees the new tag.
  child->tag_ = tag;
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) return;
  child->name_ = name;
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
  if (!child || child->parent_) return;
  // Starts at this node itself, so adding a node to itself or to one of its own descendants is
  // refused. Such a loop would make every walk up the parents endless.
  for (const Node* n = this; n; n = n->parent_)
    if (n == child) return;
  // Holds the child through the callbacks, since its onEnter may remove it from the tree again.
  RefPtr<Node> keep(child);
  insertChild(child, localZOrder);
  child->parent_ = this;
  onChildrenChanged();
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

// Finds the place by binary search, which needs children_ to be sorted by z-order already. With
// siblings at -1, 0, 0, 2 a new child of z 0 lands at index 3, before the 2.
void Node::insertChild(Node* child, int z) {
  child->localZOrder_ = z;
  child->orderOfArrival_ = nextArrival();
  // Stable: a newcomer goes after every sibling of the same z-order.
  auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                              [](int zz, const RefPtr<Node>& n) { return zz < n->localZOrder_; });
  children_.insert(pos, RefPtr<Node>(child));
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  RefPtr<Node> keep(child);
  if (running_) {
    // The exit callbacks run while the child is still attached, so its handlers can still reach
    // the parent and the scene.
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // onExit may have moved it already.
  if (child->parent_ != this) return;
  child->parent_ = nullptr;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  onChildrenChanged();
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) { removeChild(getChildByName(name), cleanup); }

void Node::removeAllChildren(bool cleanup) {
  // Snapshot: onExit handlers may edit the list.
  std::vector<RefPtr<Node>> old = children_;
  for (auto& child : old) removeChild(child.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
  // The parent may hold the last reference, so this node can be gone when the call returns.
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->parent_ != this) return;
  // Erasing from the list could otherwise destroy the child before it is put back.
  RefPtr<Node> keep(child);
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  // The child gets a new arrival number and goes after siblings of the same z-order, even if its
  // own z did not change. It does not exit or enter.
  insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z) {
  // Going through the parent moves the node in the list; changing the number alone would break the
  // sorting.
  if (parent_) parent_->reorderChild(this, z);
  else localZOrder_ = z;
}

Node* Node::getChildByTag(int tag) const {
  // Looks at direct children only; among equal tags the first in drawing order wins.
  for (const auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Scene* Node::getScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  // Null when the topmost node is not a scene, as in a subtree that has not been attached yet.
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// ---- geometry ------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
  position_ = p;
  markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
  anchor_ = anchor;
  markTransformDirty();
}

void Node::setContentSize(const Size& size) {
  contentSize_ = size;
  markTransformDirty();
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  markTransformDirty();
}

void Node::setScaleX(float sx) { setScale(sx, scaleY_); }
void Node::setScaleY(float sy) { setScale(scaleX_, sy); }

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  markTransformDirty();
}

const AffineTransform& Node::nodeToParentTransform() const {
  // Computed on first use after a setter marked it dirty. It is relative to the parent, so moving
  // the parent does not make it stale.
  if (transformDirty_) {
    // translate(position) * rotate * scale * translate(-anchor in points)
    const Vec2 ap = getAnchorPointInPoints();
    float cs = 1.0f, sn = 0.0f;
    if (rotation_ != 0.0f) {
      // Clockwise on screen with y up is a negative mathematical angle.
      const double rad = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
      // A rotation of 90 gives cs 0 and sn -1, which turns the node's x axis to point down.
      cs = static_cast<float>(std::cos(rad));
      sn = static_cast<float>(std::sin(rad));
    }
    const float a = cs * scaleX_, b = sn * scaleX_;
    const float c = -sn * scaleY_, d = cs * scaleY_;
    // The offset puts the anchor exactly on position_. With scale 2, no rotation, anchor at (50,
    // 20) points and position (100, 100) the offset is (0, 60), and the anchor maps to (100, 100).
    localTransform_ = AffineTransform::make(a, b, c, d, position_.x - (a * ap.x + c * ap.y),
                                            position_.y - (b * ap.x + d * ap.y));
    transformDirty_ = false;
  }
  return localTransform_;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Each ancestor is multiplied on the left, so the node's own transform applies first and the
  // root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::getBoundingBox() const {
  return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getWorldBoundingBox() const {
  return nodeToWorldTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- appearance ----------------------------------------------------------------------

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

std::uint8_t Node::getDisplayedOpacity() const {
  unsigned value = opacity_;
  // The walk ends at the first ancestor that does not cascade; those above it no longer count.
  // Division truncates: 128 under a parent of 128 gives 64.
  for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) value = value * p->opacity_ / 255;
  return static_cast<std::uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
  unsigned r = color_.r, g = color_.g, b = color_.b;
  for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
    r = r * p->color_.r / 255;
    g = g * p->color_.g / 255;
    b = b * p->color_.b / 255;
  }
  return Color3B(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}

// ---- life cycle ----------------------------------------------------------------------

void Node::onEnter() {
  // Set before the rest so that a child added by a handler from here on is entered by addChild.
  // The loop below skips children that are already running, so none is entered twice.
  running_ = true;
  resume();
  // Handlers may edit children_, so the loop walks a copy and checks that each child still belongs
  // here.
  std::vector<RefPtr<Node>> kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  std::vector<RefPtr<Node>> kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  std::vector<RefPtr<Node>> kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
  // Pauses only this node's own timers and actions; the children pause theirs in their own onExit.
  pause();
  running_ = false;
  std::vector<RefPtr<Node>> kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
  // Discards actions and timers for good, here and in the whole subtree, where pause would merely
  // hold them. The children stay attached.
  stopAllActions();
  unscheduleAllCallbacks();
  std::vector<RefPtr<Node>> kids = children_;
  for (auto& c : kids) c->cleanup();
}

// ---- drawing -------------------------------------------------------------------------

void Node::visit(Renderer& renderer) {
  // Entry point for drawing a subtree by itself: the ancestors supply the transform, but their
  // visibility is not checked.
  visit(renderer, parent_ ? parent_->nodeToWorldTransform() : AffineTransform::identity());
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  // Returning here hides the whole subtree, not just this node.
  if (!visible_) return;
  const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
  // Index loop: drawing must not edit the tree, but if it does we stay in bounds.
  std::size_t i = 0;
  // Children with negative z are drawn first and so lie behind the node; i then carries on with
  // the rest. For z-orders -1, 0, 2 the order is -1, the node, 0, 2.
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, toWorld);
  draw(renderer, toWorld);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// ---- actions -------------------------------------------------------------------------

Action* Node::runAction(const RefPtr<Action>& action) {
  // An action given to a node that is not running is added paused; the resume in onEnter starts
  // it.
  if (!actionManager_->addAction(action, this, !running_)) return nullptr;
  return action.get();
}

void Node::stopAction(Action* action) {
  // An action that belongs to another node is left alone.
  if (action && action->getOriginalTarget() == this) actionManager_->removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager_->removeActionByTag(tag, this); }
void Node::stopAllActions() { actionManager_->removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return actionManager_->getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const {
  return actionManager_->getNumberOfRunningActionsInTarget(this);
}

// ---- timers --------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
  // The callback holds a plain pointer to the node and does not keep it alive; the destructor
  // removes the timer.
  scheduler_->scheduleUpdate(this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() { scheduler_->unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
  scheduler_->schedule(std::move(fn), this, interval, Scheduler::kRepeatForever, 0.0f, !running_, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  scheduler_->schedule(std::move(fn), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
  scheduler_->scheduleOnce(std::move(fn), this, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { scheduler_->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler_->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler_->isScheduled(key, this); }

void Node::pause() {
  scheduler_->pauseTarget(this);
  actionManager_->pauseTarget(this);
}

void Node::resume() {
  scheduler_->resumeTarget(this);
  actionManager_->resumeTarget(this);
}

}  // namespace engine
