/*
 * Takes the time from one atomic millisecond value: a reserved value means "read the system
 * clock", and any other is the fixed time itself. The calls in seconds convert to and from that
 * value.
 */
#include "engine/platform/Clock.h"

#include <atomic>
#include <chrono>
#include <limits>

namespace engine {

namespace {

constexpr std::int64_t kSystem = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> fixedMs{kSystem};

std::int64_t systemMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Seconds rounded towards minus infinity, so instants before the epoch stay ordered.
std::int64_t floorSeconds(std::int64_t ms) { return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000); }

}  // namespace

std::int64_t Clock::nowMilliseconds() {
  // A single load, so a switch to system time in between cannot return the reserved value.
  std::int64_t ms = fixedMs.load(std::memory_order_relaxed);
  return ms == kSystem ? systemMilliseconds() : ms;
}

// Rounds down: -1 ms and -1000 ms give -1, and -1001 ms gives -2.
std::int64_t Clock::now() { return floorSeconds(nowMilliseconds()); }

void Clock::setNow(std::int64_t seconds) { fixedMs.store(seconds * 1000); }
void Clock::setNowMilliseconds(std::int64_t milliseconds) { fixedMs.store(milliseconds); }

void Clock::advanceMilliseconds(std::int64_t milliseconds) {
  std::int64_t current = fixedMs.load();
  for (;;) {
    std::int64_t base = current == kSystem ? systemMilliseconds() : current;
    // A failed exchange reloads `current`, so advances made at the same time on other threads add
    // up.
    if (fixedMs.compare_exchange_weak(current, base + milliseconds)) return;
  }
}

void Clock::advance(std::int64_t seconds) { advanceMilliseconds(seconds * 1000); }
void Clock::useSystemTime() { fixedMs.store(kSystem); }
bool Clock::isFixed() { return fixedMs.load() != kSystem; }

}  // namespace engine
