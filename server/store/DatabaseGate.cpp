/*
 * Keeps a down flag under a mutex and lets held requests sleep until one of them finds the
 * database answering. markDown sets the flag; waitUntilUp clears it after a successful ping.
 */
#include "server/store/DatabaseGate.h"

#include <libpq-fe.h>

#include <algorithm>

namespace lumora::server {

namespace {
constexpr auto kProbeInterval = std::chrono::milliseconds(200);
}

DatabaseGate::DatabaseGate(std::string connection, std::chrono::milliseconds wait)
    : connection_(std::move(connection)), wait_(wait) {}

void DatabaseGate::markDown() {
    std::lock_guard<std::mutex> lock(mutex_);
    down_ = true;
    ++downs_;
}

bool DatabaseGate::isDown() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return down_;
}

bool DatabaseGate::waitUntilUp() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock<std::mutex> lock(mutex_);
    const auto deadline = Clock::now() + wait_;
    while (down_) {
        if (!probing_) {
            probing_ = true;
            // The ping can block, so it runs unlocked; probing_ keeps other waiters from pinging
            // meanwhile.
            lock.unlock();
            const bool up = PQping(connection_.c_str()) == PQPING_OK;
            lock.lock();
            probing_ = false;
            if (up) {
                down_ = false;
                changed_.notify_all();
                break;
            }
        }
        // Tested after the ping, so even a wait of zero allows one attempt when no other thread is
        // probing.
        const auto now = Clock::now();
        if (now >= deadline)
            return false;
        changed_.wait_until(lock, std::min(deadline, now + kProbeInterval));
    }
    return true;
}

} // namespace lumora::server
