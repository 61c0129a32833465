#include "host/services/FrameClock.h"

#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"

void FrameClock::freeze() { engine::Clock::setNowMilliseconds(engine::Clock::nowMilliseconds()); }

void FrameClock::frame(float seconds) {
  carryMs_ += 1000.0 * seconds;
  const auto ms = static_cast<std::int64_t>(carryMs_);
  carryMs_ -= static_cast<double>(ms);
  engine::Clock::advanceMilliseconds(ms);
  engine::Director::getInstance().tick(seconds);
  ++frames_;
  seconds_ += seconds;
}
