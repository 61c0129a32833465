/*
 * Slides a panel up from below and shrinks it away, keeping the node for the next show. The first
 * show() records the resting position, to which later shows and remove() return. Registered
 * controls are kept one touch priority ahead of the panel.
 */
#include "Classes/popups/PopupLayer.h"

#include "Classes/layers/OverlayLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

bool PopupLayer::init() {
  if (!engine::Layer::init()) return false;
  setVisible(false);
  touchChildren_.clear();
  setTouchPriority(priority_);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

bool PopupLayer::init(PopupID id) {
  if (!PopupLayer::init()) return false;  // this class's own, not a subclass's
  id_ = id;
  setTag(static_cast<int>(id));
  return true;
}

void PopupLayer::show() { show(nullptr); }

void PopupLayer::show(std::function<void()> done) {
  // The position the panel rests at is where it was placed; a show that interrupts a
  // slide or a shrink goes back to it rather than to wherever the slide had got.
  if (!restKnown_) {
    // Taken once, so the panel has to be placed before its first show.
    restPosition_ = getPosition();
    restKnown_ = true;
  }
  // Drops a pending shrink, whose remove() would hide the panel again. The `done` of an
  // interrupted slide is dropped with it.
  stopAllActions();
  // A panel 320 high starts at y = -320 and rises to its resting y.
  setPosition(engine::Vec2(restPosition_.x, -getContentSize().height));
  setVisible(true);
  setScale(1.0f);
  auto slide = engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, restPosition_), kSlideEaseRate);
  if (done) {
    runAction(engine::Sequence::create(slide, engine::CallFunc::create(std::move(done))));
  } else {
    runAction(slide);
  }
  OverlayLayer::playSoundEffect("popupSound");
}

void PopupLayer::closePopup() {
  stopAllActions();
  // The callback's reference keeps the panel alive while the shrink is pending.
  engine::RefPtr<PopupLayer> self(this);
  runAction(engine::Sequence::create(engine::ScaleTo::create(kShrinkSeconds, 0.0f),
                                     engine::CallFunc::create([self] { self->remove(); })));
}

void PopupLayer::remove() {
  setVisible(false);
  if (restKnown_) setPosition(restPosition_);
  // The shrink leaves the scale at 0.
  setScale(1.0f);
}

void PopupLayer::setEventPriority(int priority) {
  priority_ = priority;
  setTouchPriority(priority);
  // Lower numbers go first: with the default -1024 the controls get -1025.
  for (const auto& child : touchChildren_) child->setTouchPriority(priority - 1);
}

bool PopupLayer::onTouchBegan(engine::Touch*) { return isVisibleInTree(); }

void PopupLayer::addTouchChild(const engine::RefPtr<engine::Layer>& child, int z) {
  if (!child) return;
  child->setTouchPriority(priority_ - 1);
  touchChildren_.push_back(child);
  addChild(child.get(), z);
}

void PopupLayer::forgetTouchChild(engine::Layer* child) {
  for (auto it = touchChildren_.begin(); it != touchChildren_.end(); ++it) {
    if (it->get() == child) {
      touchChildren_.erase(it);
      // The erase invalidates the iterator, so the loop must end here.
      break;
    }
  }
  if (child != nullptr) child->removeFromParent();
}
