#pragma once

#include <cstdint>

namespace engine {

// The one source of "now" for the game: whole seconds and milliseconds since the epoch.
//
// Static; reads the system clock unless a test or tool has fixed it with setNow(), after
// which time moves only through advance calls. Atomic, so any thread may read it.
class Clock {
 public:
  static std::int64_t now();
  static std::int64_t nowMilliseconds();

  // Fixes the clock at this instant.
  static void setNow(std::int64_t seconds);
  static void setNowMilliseconds(std::int64_t milliseconds);
  // Moves a fixed clock on; a clock on system time is first fixed at the current instant.
  static void advance(std::int64_t seconds);
  static void advanceMilliseconds(std::int64_t milliseconds);
  // Back to the system clock.
  static void useSystemTime();
  static bool isFixed();
};

}  // namespace engine
