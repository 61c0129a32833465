#include "host/services/FrameClock.h"

#include <chrono>
#include <thread>

#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "host/services/GameStart.h"

void FrameClock::freeze() { engine::Clock::setNowMilliseconds(engine::Clock::nowMilliseconds()); }

void FrameClock::frame(float seconds) {
  // While the loading scene waits for the game server and the downloads, a frame lasts its
  // real length: answers come in wall time, and the 15-second time-out must not pass
  // before they could.
  if (GameStart::isWaitingForServer())
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(seconds * 1e6f)));
  carryMs_ += 1000.0 * seconds;
  const auto ms = static_cast<std::int64_t>(carryMs_);
  carryMs_ -= static_cast<double>(ms);
  engine::Clock::advanceMilliseconds(ms);
  engine::Director::getInstance().tick(seconds);
  ++frames_;
  seconds_ += seconds;
}
