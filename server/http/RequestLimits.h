#pragma once

#include <cstddef>

namespace lumora::server {

// Bounds on one request: the largest body read, and the time allowed for reading it
// (on top of the socket's per-read time-out), so a slow client cannot hold a thread.
struct RequestLimits {
    std::size_t maxBodyBytes = 1024 * 1024;
    int deadlineSeconds = 20;
};

} // namespace lumora::server
