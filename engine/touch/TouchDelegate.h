#pragma once

namespace engine {

class Touch;

// Receives targeted touches from the touch dispatcher. Returning true from
// `onTouchBegan` claims the touch: its moves, end or cancellation then go to this
// delegate. Delegates that are nodes receive touches only while running and visible
// (with every ancestor visible). Main thread only.
class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;

  virtual bool onTouchBegan(Touch* touch) { (void)touch; return false; }
  virtual void onTouchMoved(Touch* touch) { (void)touch; }
  virtual void onTouchEnded(Touch* touch) { (void)touch; }
  virtual void onTouchCancelled(Touch* touch) { (void)touch; }
};

}  // namespace engine
