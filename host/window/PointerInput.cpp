/*
 * Maps mouse positions from pixels to the design area and sends them to the director's touch
 * dispatcher; down_ lets moves, releases and cancels through only while a touch is held.
 */
#include "host/window/PointerInput.h"

#include "engine/render/Viewport.h"
#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"

namespace {
engine::TouchDispatcher& touches() { return *engine::Director::getInstance().getTouchDispatcher(); }
}  // namespace

void PointerInput::press(float pixelX, float pixelY, const engine::Viewport& viewport) {
  const engine::Vec2 p = viewport.toDesign(pixelX, pixelY);
  // Tested before cancel(), so a press on the border leaves a held touch as it is.
  if (!viewport.insideDesign(p)) return;
  if (down_) cancel();
  down_ = true;
  last_ = p;
  touches().touchBegan(kTouchId, p);
}

void PointerInput::move(float pixelX, float pixelY, const engine::Viewport& viewport) {
  if (!down_) return;
  last_ = viewport.toDesign(pixelX, pixelY);
  touches().touchMoved(kTouchId, last_);
}

void PointerInput::release(float pixelX, float pixelY, const engine::Viewport& viewport) {
  if (!down_) return;
  down_ = false;
  last_ = viewport.toDesign(pixelX, pixelY);
  touches().touchEnded(kTouchId, last_);
}

void PointerInput::cancel() {
  if (!down_) return;
  // Cleared before the dispatch, so a nested cancel() sends nothing.
  down_ = false;
  touches().touchCancelled(kTouchId, last_);
}
