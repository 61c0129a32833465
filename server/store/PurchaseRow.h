#pragma once

#include <cstdint>
#include <string>

namespace lumora::server {

// A store order that was checked and credited; the order id is credited once.
struct PurchaseRow {
    std::string orderId;
    std::int64_t userId = 0;
    std::string productId;
    int roomId = 0;
    int newRoomLevel = 0;
    std::int64_t coinAmount = 0;
    std::int64_t received = 0;
};

} // namespace lumora::server
