#pragma once

#include <cstdint>

// Plays game time frame by frame: each frame moves the engine's clock on by the frame's
// length (whole milliseconds, the remainder carried to the next frame) and ticks the
// director with it, so the game's timers and its "now" agree. `freeze()` takes the clock
// off the wall: from then on only frames move it, as in the headless runs and the scripted
// sessions, which play the same game time however fast the machine is. While the game waits
// for the network (the loading scene, or any HTTP request out) a frame lasts at least its
// real length, so game time never outruns an answer that comes in wall time.
//
// One per host run, on the main thread.
class FrameClock {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  static void freeze();

  void frame(float seconds = kFrameSeconds);
  std::int64_t getFrames() const { return frames_; }
  double getGameSeconds() const { return seconds_; }

 private:
  std::int64_t frames_ = 0;
  double seconds_ = 0.0;
  double carryMs_ = 0.0;
};
