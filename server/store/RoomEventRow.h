#pragma once

#include <cstdint>
#include <string>

namespace lumora::server {

// One room record ("ROOM__UPDATE") as received, with the flags of what it did (see
// RoomHandler). Kept for inspection.
struct RoomEventRow {
    std::int64_t id = 0;
    std::int64_t userId = 0;
    int roomId = 0;
    std::string action;
    int flags = 0;
    std::int64_t received = 0;
};

} // namespace lumora::server
