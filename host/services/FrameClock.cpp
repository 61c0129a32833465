#include "host/services/FrameClock.h"

#include <chrono>
#include <thread>

#include "engine/network/HttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "host/services/GameStart.h"

void FrameClock::freeze() { engine::Clock::setNowMilliseconds(engine::Clock::nowMilliseconds()); }

void FrameClock::frame(float seconds) {
  // While the loading scene waits for the game server and the downloads, or any request is
  // out (the ad service's overlay and its pictures, a record on its way), a frame lasts its
  // real length: answers come in wall time, and neither the game's time-outs nor a script's
  // wait may pass before they could, however busy the machine.
  if (GameStart::isWaitingForServer() || engine::HttpClient::getInstance()->pendingCount() > 0)
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(seconds * 1e6f)));
  carryMs_ += 1000.0 * seconds;
  const auto ms = static_cast<std::int64_t>(carryMs_);
  carryMs_ -= static_cast<double>(ms);
  engine::Clock::advanceMilliseconds(ms);
  engine::Director::getInstance().tick(seconds);
  ++frames_;
  seconds_ += seconds;
}
