#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/ScrollViewDelegate.h"
#include "engine/scene/Layer.h"

namespace engine {

class Touch;

// A window (the view, `getViewSize()`) onto a larger content node (the container) that
// the finger drags. The content offset is the container's position: (0, 0) shows the
// content's lower-left corner at the view's lower-left corner; offsets run from
// `minContainerOffset()` (content's top or right end in view) to (0, 0). The content size
// is the container's size. Drawing is clipped to the view.
//
// Touches: a touch that begins inside the view claims it (without swallowing, so menus in
// the content still get it); the content follows the finger along the scroll direction
// once it has moved more than `kDragThreshold` points; at the end the content is brought
// back inside its bounds. Subclasses (paging, tables) override the touch handlers and call
// these. Offsets can also be set at once or animated over a duration (game time).
// Main thread.
class ScrollView : public Layer {
 public:
  enum class Direction { None, Horizontal, Vertical, Both };
  static constexpr float kDragThreshold = 7.0f;
  static constexpr float kBounceDuration = 0.15f;

  ScrollView() = default;
  static RefPtr<ScrollView> create(const Size& viewSize, RefPtr<Node> container = nullptr);

  bool init() override;
  virtual bool initWithViewSize(const Size& viewSize, RefPtr<Node> container = nullptr);

  void setViewSize(const Size& size);
  const Size& getViewSize() const { return viewSize_; }
  Node* getContainer() const { return container_.get(); }
  void setContainer(RefPtr<Node> container);
  // The scrollable content's size (the container's).
  void setContentSize(const Size& size) override;

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  // While dragging, may the content go past its bounds (it comes back at the end)?
  void setBounceable(bool bounceable) { bounceable_ = bounceable; }
  bool isBounceable() const { return bounceable_; }
  void setClippingToBounds(bool clip) { clipping_ = clip; }
  bool isClippingToBounds() const { return clipping_; }
  void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
  ScrollViewDelegate* getDelegate() const { return delegate_; }

  Vec2 getContentOffset() const;
  // Animated: over kBounceDuration.
  void setContentOffset(const Vec2& offset, bool animated = false);
  void setContentOffsetInDuration(const Vec2& offset, float seconds);
  // False once the animation ended or its timer was unscheduled (unscheduleAllCallbacks).
  bool isAnimating() const;
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const { return Vec2(); }
  // True while a claimed touch has moved past the drag threshold.
  bool isTouchMoved() const { return touchMoved_; }
  bool isDragging() const { return dragging_; }

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  // Leaving the screen forgets a touch in progress.
  void onExit() override;

  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
  using Node::visit;

 protected:
  // After every change of the offset; tables lay out their cells here.
  virtual void onScroll();
  // True when the touch lies inside the view (edges included).
  bool isTouchInside(Touch* touch) const;
  // Brings the content back inside its bounds.
  void relocateContainer(bool animated);
  Vec2 clampOffset(const Vec2& offset) const;

  RefPtr<Node> container_;
  Size viewSize_;
  bool touchMoved_ = false;
  bool dragging_ = false;
  Touch* touch_ = nullptr;  // the claimed touch, while down

 private:
  void moveContainer(const Vec2& offset);
  void stopAnimation();

  Direction direction_ = Direction::Both;
  bool bounceable_ = true;
  bool clipping_ = true;
  ScrollViewDelegate* delegate_ = nullptr;
  bool animating_ = false;
  Vec2 animFrom_;
  Vec2 animTo_;
  float animDuration_ = 0.0f;
  float animElapsed_ = 0.0f;
};

}  // namespace engine
