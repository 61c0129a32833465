#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Scene;
class Scheduler;

// An element of the scene graph: a transform (position, anchor, scale, rotation), a
// content size, visibility, opacity and colour, and an ordered list of owned children.
//
// A node owns its children (RefPtr) and knows its parent by a plain pointer. Children are
// kept ordered by local z-order, then by order of arrival, and are drawn in that order
// (negative z before the node itself). A node is "running" while it is part of the
// running scene: onEnter / onExit follow attachment to and detachment from it. Timers
// and actions of a node that is not running are paused and start when it enters.
// Nodes take the director's scheduler and action manager at construction.
// Created with `create()` by game code on the main thread, used only there.
class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;
  static constexpr unsigned kRepeatForever = 0xffffffffu;

  static RefPtr<Node> create();
  Node();
  virtual bool init() { return true; }

  // ---- hierarchy -------------------------------------------------------------------
  // Adding a node that already has a parent, this node itself, or one of its ancestors
  // is refused (the tree stays a tree).
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  void addChild(const RefPtr<Node>& child) { addChild(child.get()); }
  void addChild(const RefPtr<Node>& child, int z) { addChild(child.get(), z); }
  void addChild(const RefPtr<Node>& child, int z, int tag) { addChild(child.get(), z, tag); }
  void addChild(const RefPtr<Node>& child, int z, const std::string& name) { addChild(child.get(), z, name); }

  // With cleanup the child's actions and timers (and those of its subtree) are dropped.
  void removeChild(Node* child, bool cleanup = true);
  void removeChild(const RefPtr<Node>& child, bool cleanup = true) { removeChild(child.get(), cleanup); }
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
  void reorderChild(Node* child, int localZOrder);
  void reorderChild(const RefPtr<Node>& child, int localZOrder) { reorderChild(child.get(), localZOrder); }

  Node* getParent() const { return parent_; }
  const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
  std::size_t getChildrenCount() const { return children_.size(); }
  // First direct child with the tag / name, in drawing order.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // The scene at the root of this node's tree, if the root is one.
  Scene* getScene() const;

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }

  // Changing z-order moves the node behind its new equals (it arrives again).
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }

  // ---- geometry --------------------------------------------------------------------
  virtual void setPosition(const Vec2& p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  // Anchor in content-size fractions: (0,0) lower left, (0.5,0.5) centre.
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }

  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }

  void setScale(float s);
  void setScale(float sx, float sy);
  void setScaleX(float sx);
  void setScaleY(float sy);
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  // Degrees; positive turns clockwise on screen.
  void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  // ---- transforms ------------------------------------------------------------------
  const AffineTransform& nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
  // Content rectangle in the parent's space / in world space.
  Rect getBoundingBox() const;
  Rect getWorldBoundingBox() const;

  // ---- appearance ------------------------------------------------------------------
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  // True when this node and every ancestor are visible.
  bool isVisibleInTree() const;

  virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
  std::uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }
  // When enabled, this node's displayed opacity / colour multiplies into its children's.
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  std::uint8_t getDisplayedOpacity() const;
  Color3B getDisplayedColor() const;

  // Frame animation hook: `Animate` hands each frame (an opaque object, a sprite frame
  // for sprites) to the target. Nodes that show frames override both.
  virtual void setDisplayFrame(Ref* frame) { (void)frame; }
  virtual RefPtr<Ref> getDisplayFrame() const { return nullptr; }

  // ---- user data -------------------------------------------------------------------
  void setUserObject(RefPtr<Ref> object) { userObject_ = std::move(object); }
  Ref* getUserObject() const { return userObject_.get(); }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }
  void setUserInt(int value) { userInt_ = value; }
  int getUserInt() const { return userInt_; }

  // ---- life cycle ------------------------------------------------------------------
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops actions and timers of this node and its whole subtree.
  virtual void cleanup();

  // ---- drawing ---------------------------------------------------------------------
  // Draws the subtree: children with negative z, this node, the others. Invisible nodes
  // skip their whole subtree.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
  void visit(Renderer& renderer);
  // Draws this node alone; `toWorld` is its node-to-world transform. Nothing by default.
  virtual void draw(Renderer& renderer, const AffineTransform& toWorld);

  // ---- actions ---------------------------------------------------------------------
  Action* runAction(const RefPtr<Action>& action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // ---- timers ----------------------------------------------------------------------
  // `update(dt)` every tick, lower priority first.
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  virtual void update(float dt) { (void)dt; }
  // `fn` after `delay`, then every `interval` seconds; `repeat` further calls after the
  // first (kRepeatForever for no end). Scheduling a key again replaces it.
  void schedule(std::function<void(float)> fn, float interval, const std::string& key);
  void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;

  // Pauses / resumes this node's actions and timers (not the children's).
  void pause();
  void resume();

  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }

 protected:
  ~Node() override;

  // Called on each child insertion and removal, before/after the change (for layout).
  virtual void onChildrenChanged() {}

 private:
  void insertChild(Node* child, int z);
  void markTransformDirty() { transformDirty_ = true; }

  Node* parent_ = nullptr;
  std::vector<RefPtr<Node>> children_;
  int tag_ = kInvalidTag;
  std::string name_;
  int localZOrder_ = 0;
  std::uint64_t orderOfArrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float rotation_ = 0.0f;
  mutable AffineTransform localTransform_;
  mutable bool transformDirty_ = true;

  bool visible_ = true;
  std::uint8_t opacity_ = 255;
  Color3B color_;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;

  RefPtr<Ref> userObject_;
  void* userData_ = nullptr;
  int userInt_ = 0;

  bool running_ = false;

  RefPtr<Scheduler> scheduler_;
  RefPtr<ActionManager> actionManager_;
};

}  // namespace engine
