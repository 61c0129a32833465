/*
 * Scrolls by moving a container child under a fixed view rectangle. Drags, direct offsets and the
 * timed animation all go through moveContainer(), which sets the position and then reports it
 * through onScroll(). A claimed touch stops a running animation, drags the container once past the
 * threshold, and on release starts a new animation if the content lies out of bounds. The
 * container's position is the only record of the offset, and a single timer key serves the
 * animations.
 */
#include "engine/nodes/ScrollView.h"

#include <algorithm>

#include "engine/scene/Renderer.h"
#include "engine/touch/Touch.h"

namespace engine {

namespace {
constexpr const char* kAnimationKey = "ScrollView.animation";
}

RefPtr<ScrollView> ScrollView::create(const Size& viewSize, RefPtr<Node> container) {
  RefPtr<ScrollView> view = RefPtr<ScrollView>::adopt(new ScrollView());
  if (!view->initWithViewSize(viewSize, std::move(container))) return nullptr;
  return view;
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200)); }

bool ScrollView::initWithViewSize(const Size& viewSize, RefPtr<Node> container) {
  if (!Layer::init()) return false;
  setTouchPriority(0);
  setSwallowsTouches(false);
  setTouchEnabled(true);
  viewSize_ = viewSize;
  setContainer(container ? std::move(container) : Node::create());
  // A container with no size on either axis takes the view's size; one with a size on just one
  // axis keeps what it has.
  if (container_->getContentSize().width <= 0 && container_->getContentSize().height <= 0) setContentSize(viewSize);
  return true;
}

void ScrollView::setViewSize(const Size& size) {
  viewSize_ = size;
  // The bounds depend on the view size, so listeners are told even though the offset stays as it
  // was.
  onScroll();
}

void ScrollView::setContainer(RefPtr<Node> container) {
  if (!container) return;
  if (container_) removeChild(container_.get(), true);
  container_ = std::move(container);
  container_->setAnchorPoint(Vec2());
  container_->setPosition(Vec2());
  addChild(container_);
  // The base version is called because the container already has this size; the override would
  // write it back and report a scroll.
  Node::setContentSize(container_->getContentSize());
}

void ScrollView::setContentSize(const Size& size) {
  Node::setContentSize(size);
  // Until a container is set, only the node's own size changes.
  if (container_) {
    container_->setContentSize(size);
    onScroll();
  }
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

Vec2 ScrollView::minContainerOffset() const {
  if (!container_) return Vec2();
  const Size& c = container_->getContentSize();
  // Scale counts: a view 200 wide over content 500 wide gives 200 - 500 = -300, and at scale 2 it
  // gives 200 - 1000 = -800.
  return Vec2(viewSize_.width - c.width * container_->getScaleX(), viewSize_.height - c.height * container_->getScaleY());
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
  // Vertically, content 150 high in a view of 200 has lo = 50 and hi = 0, so each offset becomes
  // 50 and the content's top meets the view's top.
  Vec2 lo = minContainerOffset();
  Vec2 hi = maxContainerOffset();
  // content smaller than the view sits at its top / left end (the minimum wins)
  return Vec2(std::max(std::min(offset.x, hi.x), lo.x), std::max(std::min(offset.y, hi.y), lo.y));
}

void ScrollView::moveContainer(const Vec2& offset) {
  if (!container_) return;
  container_->setPosition(offset);
  onScroll();
}

void ScrollView::onScroll() {
  if (delegate_ != nullptr) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kBounceDuration);
    return;
  }
  stopAnimation();
  // With bounce on, the offset is taken as given and may lie out of bounds until
  // relocateContainer() runs, as it does when a claimed touch ends.
  moveContainer(bounceable_ ? offset : clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
  stopAnimation();
  // Handled apart, since the timer below divides by the duration.
  if (seconds <= 0.0f) {
    moveContainer(offset);
    return;
  }
  animating_ = true;
  animFrom_ = getContentOffset();
  animTo_ = offset;
  animDuration_ = seconds;
  animElapsed_ = 0.0f;
  schedule(
      [this](float dt) {
        animElapsed_ += dt;
        // Capped at 1 so a long frame cannot overshoot. Going from 0 to -300 in 0.15 s, 0.05 s
        // elapsed gives t = 1/3 and an offset of -100.
        float t = std::min(1.0f, animElapsed_ / animDuration_);
        moveContainer(animFrom_ + (animTo_ - animFrom_) * t);
        if (t >= 1.0f) stopAnimation();
      },
      0.0f, kAnimationKey);
}

// The flag alone would stay true if the timer were removed from outside.
bool ScrollView::isAnimating() const { return animating_ && isScheduled(kAnimationKey); }

void ScrollView::stopAnimation() {
  if (!animating_) return;
  animating_ = false;
  unschedule(kAnimationKey);
}

void ScrollView::relocateContainer(bool animated) {
  Vec2 now = getContentOffset();
  Vec2 inside = clampOffset(now);
  // Content already in bounds is neither moved nor reported.
  if (inside == now) return;
  if (animated) {
    setContentOffsetInDuration(inside, kBounceDuration);
  } else {
    stopAnimation();
    moveContainer(inside);
  }
}

bool ScrollView::isTouchInside(Touch* touch) const {
  Vec2 local = convertToNodeSpace(touch->getLocation());
  return Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local);
}

bool ScrollView::onTouchBegan(Touch* touch) {
  // One touch is tracked at a time; a second finger is refused until the first is released.
  if (!isVisibleInTree() || touch_ != nullptr || !isTouchInside(touch)) return false;
  touch_ = touch;
  touchMoved_ = false;
  dragging_ = true;
  // Touching moving content stops it where it is, so the drag starts from there.
  stopAnimation();
  return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
  if (touch != touch_ || !dragging_) return;
  if (!touchMoved_) {
    // Measured from where the touch began, so many small steps add up to the threshold.
    Vec2 moved = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getStartLocation());
    if (moved.length() <= kDragThreshold) return;
    touchMoved_ = true;
  }
  // Only the latest step is applied, so content does not jump on passing the threshold: a finger
  // going 0, 5, 10 moves it by 5, not 10.
  Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
  switch (direction_) {
    // touchMoved_ is already set here, so isTouchMoved() turns true even when scrolling is off.
    case Direction::None: return;
    case Direction::Horizontal: delta.y = 0; break;
    case Direction::Vertical: delta.x = 0; break;
    case Direction::Both: break;
  }
  Vec2 next = getContentOffset() + delta;
  moveContainer(bounceable_ ? next : clampOffset(next));
}

void ScrollView::onTouchEnded(Touch* touch) {
  if (touch != touch_) return;
  // touchMoved_ is left as it is until the next touch begins or onExit() runs.
  touch_ = nullptr;
  dragging_ = false;
  relocateContainer(true);
}

void ScrollView::onTouchCancelled(Touch* touch) {
  if (touch != touch_) return;
  touch_ = nullptr;
  dragging_ = false;
  // A cancelled touch puts the content back at once, without the animation used on release.
  relocateContainer(false);
}

void ScrollView::onExit() {
  // A touch_ left set would make onTouchBegan() refuse touches after the node returns to the
  // screen.
  touch_ = nullptr;
  dragging_ = false;
  touchMoved_ = false;
  Layer::onExit();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!isVisible()) return;
  if (!clipping_) {
    Node::visit(renderer, parentToWorld);
    return;
  }
  // The view rectangle is in this node's space, so it goes through the node's own transform and
  // then the parent's. The container is drawn between push and pop, which must stay paired.
  renderer.pushScissor((parentToWorld * nodeToParentTransform()).apply(Rect(0, 0, viewSize_.width, viewSize_.height)));
  Node::visit(renderer, parentToWorld);
  renderer.popScissor();
}

}  // namespace engine
