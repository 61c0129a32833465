#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Viewport;
}

// The mouse as the game's one finger: the left button going down in the design area
// begins a touch, moving with it held moves it, letting go ends it. A press that leaves
// the window (or loses the focus) is cancelled, so a button let go outside is not
// pressed. Positions arrive in renderer pixels and are mapped into the design area by the
// frame's viewport; presses on the borders around the area are ignored.
// Owned by GameWindow; main thread.
class PointerInput {
 public:
  void press(float pixelX, float pixelY, const engine::Viewport& viewport);
  void move(float pixelX, float pixelY, const engine::Viewport& viewport);
  void release(float pixelX, float pixelY, const engine::Viewport& viewport);
  void cancel();
  bool isDown() const { return down_; }

 private:
  static constexpr int kTouchId = 0;
  bool down_ = false;
  engine::Vec2 last_;
};
