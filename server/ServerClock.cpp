/*
 * Keeps only an offset to the system clock, so a clock that was set still moves on.
 */
#include "server/ServerClock.h"

#include <ctime>

namespace lumora::server {

std::int64_t ServerClock::now() const { return static_cast<std::int64_t>(std::time(nullptr)) + offset_.load(); }

void ServerClock::setNow(std::int64_t seconds) {
    offset_.store(seconds - static_cast<std::int64_t>(std::time(nullptr)));
}

} // namespace lumora::server
