#pragma once

// Tells a tap from a drag for the lobby's scrolling menus: a touch stays a tap while it is
// held at most 0.3 second, no single move step exceeds 10 points along either axis and
// neither axis has moved more than 80 points in total. Pure, no engine; one thread.
class TapTracker {
 public:
  static constexpr float kHoldSeconds = 0.3f;
  static constexpr float kStepLimit = 10.0f;
  static constexpr float kTotalLimit = 80.0f;

  void begin() {
    alive_ = true;
    movedX_ = movedY_ = 0.0f;
  }
  // One move step; false once the touch is no longer a tap.
  bool move(float dx, float dy);
  // The hold time ran out.
  void cancel() { alive_ = false; }
  bool isAlive() const { return alive_; }

 private:
  bool alive_ = false;
  float movedX_ = 0.0f;
  float movedY_ = 0.0f;
};
