#pragma once

#include <cstdint>
#include <string>

namespace lumora::server {

// A player's state in one slot room; experience in hundredths, cumulative over star levels.
struct RoomRow {
    std::int64_t userId = 0;
    int roomId = 0;
    std::string status;
    std::int64_t experience = 0;
    int level = 0;
    int keyAmount = 0;
    bool purchasedUnlock = false;
};

} // namespace lumora::server
