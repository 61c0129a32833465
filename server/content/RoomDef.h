#pragma once

#include <cstdint>
#include <string>

namespace lumora::server {

// One slot room as the catalogue announces it; minCoinsLimit in hundredths. status is what
// a new player starts with ("ROOM__ACTIVE", or "" for locked).
struct RoomDef {
    int roomId = 0;
    int version = 1;
    int minVersion = 0;
    std::int64_t minCoinsLimit = 0;
    int minLevelLimit = 0;
    int keyAmount = 0;
    std::int64_t promotionStart = 0;
    std::int64_t promotionEnd = 0;
    std::string status;
};

} // namespace lumora::server
