#pragma once

#include <cstdint>
#include <string>

namespace lumora::server {

// One offline progress record as received (values in hundredths) and what applying it did.
struct RecordRow {
    // Flag bits kept with a record for inspection.
    static constexpr int kCoinsClamped = 1;    // the coin change would have gone below zero
    static constexpr int kUnknownRoom = 2;     // the room is not in the catalogue
    static constexpr int kRoomIgnored = 4;     // the room is fully upgraded or locked
    static constexpr int kTotalCapped = 8;     // coins or experience would have passed 2^53

    std::int64_t userId = 0;
    std::int64_t transactionId = 0;
    std::string deviceId;
    std::int64_t coinGain = 0;
    std::int64_t expGain = 0;
    int roomId = 0;
    std::int64_t roomExp = 0;
    std::int64_t appliedCoin = 0;
    int flags = 0;
    std::int64_t received = 0;
};

} // namespace lumora::server
