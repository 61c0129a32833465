/*
 * Ties a layer's touch and key registration to the time it is running. The setters record the wish
 * and act on the dispatchers only while the layer runs; onEnter registers whatever is enabled and
 * onExit takes it back. The layer remembers the dispatcher it registered with and unregisters from
 * that one.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/touch/KeyDispatcher.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

RefPtr<Layer> Layer::create() { return makeInitialised<Layer>(); }

Layer::~Layer() {
  unregisterTouch();
  unregisterKeys();
}

bool Layer::init() {
  setContentSize(Director::getInstance().getWinSize());
  return true;
}

void Layer::registerTouch() {
  // Dropping the old entry first lets the setters call this again to apply a new priority or
  // swallowing setting without registering twice.
  unregisterTouch();
  touchDispatcher_ = Director::getInstance().getTouchDispatcher();
  touchDispatcher_->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterTouch() {
  // Uses the remembered dispatcher rather than the director's, which resetForTesting may have
  // exchanged since.
  if (touchDispatcher_) touchDispatcher_->removeDelegate(this);
  touchDispatcher_.reset();
}

void Layer::registerKeys() {
  unregisterKeys();
  keyDispatcher_ = Director::getInstance().getKeyDispatcher();
  keyDispatcher_->addDelegate(this);
}

void Layer::unregisterKeys() {
  if (keyDispatcher_) keyDispatcher_->removeDelegate(this);
  keyDispatcher_.reset();
}

void Layer::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  // Before the layer enters, the flag alone is enough: onEnter reads it and registers.
  if (!isRunning()) return;
  if (enabled) registerTouch();
  else unregisterTouch();
}

void Layer::setTouchPriority(int priority) {
  if (touchPriority_ == priority) return;
  touchPriority_ = priority;
  if (touchEnabled_ && isRunning()) registerTouch();
}

void Layer::setSwallowsTouches(bool swallows) {
  if (swallowsTouches_ == swallows) return;
  swallowsTouches_ = swallows;
  if (touchEnabled_ && isRunning()) registerTouch();
}

void Layer::setKeypadEnabled(bool enabled) {
  if (keypadEnabled_ == enabled) return;
  keypadEnabled_ = enabled;
  if (!isRunning()) return;
  if (enabled) registerKeys();
  else unregisterKeys();
}

void Layer::onEnter() {
  // Registered before the children enter, so a child layer added later (on top) with
  // the same priority is offered touches first.
  if (touchEnabled_) registerTouch();
  if (keypadEnabled_) registerKeys();
  Node::onEnter();
}

void Layer::onExit() {
  unregisterTouch();
  unregisterKeys();
  Node::onExit();
}

}  // namespace engine
