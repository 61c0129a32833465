#pragma once

#include <cstdint>

namespace lumora::server {

// How many of one non-coin item a player holds.
struct ItemRow {
    std::int64_t userId = 0;
    int itemId = 0;
    std::int64_t amount = 0;
};

} // namespace lumora::server
