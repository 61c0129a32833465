/*
 * Turns swipes into page changes. Touch handlers note where the touch began and its latest move
 * step; at the end of the touch that step gives a direction, and focusItem does the page change.
 * Selection from code takes the same route, so the offset, the buttons, the listener and the sound
 * stay in step.
 */
#include "Classes/view/ScrollItemView.h"

#include "Classes/layers/OverlayLayer.h"
#include "Classes/logic/lobby/LobbyPageLayout.h"
#include "Classes/view/menu/ScrollViewControlMenu.h"
#include "engine/touch/Touch.h"

engine::RefPtr<ScrollItemView> ScrollItemView::create(int pageCount, const engine::Size& viewSize,
                                                      const engine::Size& pageSize,
                                                      engine::RefPtr<engine::Node> container,
                                                      SelectionListener listener) {
  auto view = engine::RefPtr<ScrollItemView>::adopt(new ScrollItemView());
  if (!view->init(pageCount, viewSize, pageSize, std::move(container), std::move(listener))) return nullptr;
  return view;
}

bool ScrollItemView::init(int pageCount, const engine::Size& viewSize, const engine::Size& pageSize,
                          engine::RefPtr<engine::Node> container, SelectionListener listener) {
  if (!engine::ScrollView::initWithViewSize(viewSize, std::move(container))) return false;
  pageCount_ = pageCount;
  pageSize_ = pageSize;
  listener_ = std::move(listener);
  setDirection(Direction::Horizontal);
  // An empty view still gets one page of content: with pages 300 wide, 3 pages make 900 and 0
  // pages make 300.
  setContentSize(engine::Size(pageSize.width * static_cast<float>(pageCount > 0 ? pageCount : 1), pageSize.height));
  enabled_ = true;
  return true;
}

// The base class's result is ignored: a visible, enabled view claims the touch wherever it began.
// The position is tested only in onTouchEnded.
bool ScrollItemView::onTouchBegan(engine::Touch* touch) {
  touchBegan_ = touch->getLocation();
  engine::ScrollView::onTouchBegan(touch);
  return isVisibleInTree() && enabled_;
}

// The base class is not called here, which is why the content does not follow the finger.
void ScrollItemView::onTouchMoved(engine::Touch* touch) {
  if (!isVisibleInTree() || !enabled_) return;
  lastDelta_ = touch->getDelta();
}

void ScrollItemView::onTouchEnded(engine::Touch* touch) {
  if (!isVisibleInTree() || !enabled_ || !beganInside()) return;
  engine::ScrollView::onTouchEnded(touch);
  // A last step of +15 gives -1 and the previous page, -15 gives +1 and the next, and 4 gives 0.
  lastSwipe_ = LobbyPageLayout::swipeDirection(lastDelta_.x);
  if (lastSwipe_ < 0)
    previousSelection();
  else if (lastSwipe_ > 0)
    nextSelection();
}

bool ScrollItemView::beganInside() const {
  const engine::Vec2 origin = convertToWorldSpace(engine::Vec2());
  return touchBegan_.x >= origin.x && touchBegan_.x <= origin.x + viewSize_.width && touchBegan_.y >= origin.y &&
         touchBegan_.y <= origin.y + viewSize_.height;
}

void ScrollItemView::focusItem(int page) {
  if (page < 0 || page >= pageCount_) return;
  // Cleared so that a following tap without a move step does not repeat this swipe.
  lastDelta_ = engine::Vec2();
  // Comes before the slide starts, so it cannot remove anything the slide schedules.
  unscheduleAllCallbacks();
  currentSelection_ = page;
  // Later pages lie to the right, so the offset is negative: page 2 with pages 300 wide is at x =
  // -600.
  setContentOffsetInDuration(engine::Vec2(-static_cast<float>(page) * pageSize_.width, 0.0f), kPageSeconds);
  refreshControlButtons();
  if (listener_) listener_(page);
  OverlayLayer::playSoundEffect("soundEffectNextPageBtn");
}

void ScrollItemView::setControlMenu(ScrollViewControlMenu* menu) {
  controlMenu_ = menu;
  refreshControlButtons();
}

// Both tests are made separately, so a view with one page or none has both buttons disabled.
void ScrollItemView::refreshControlButtons() {
  if (controlMenu_ == nullptr) return;
  if (currentSelection_ == 0)
    controlMenu_->disabledPreviousBtn();
  else
    controlMenu_->enabledPreviousBtn();
  if (currentSelection_ >= pageCount_ - 1)
    controlMenu_->disabledNextBtn();
  else
    controlMenu_->enabledNextBtn();
}
