#pragma once

#include <cstdint>
#include <string>

namespace lumora::server {

// A gift from a player to a social-network id; the receiver need not be a player yet.
struct GiftRow {
    static constexpr int kPending = 0;
    static constexpr int kAccepted = 1;
    static constexpr int kDeclined = 2;

    std::int64_t id = 0;
    std::int64_t senderId = 0;
    std::string senderFacebookId;
    std::string senderName;
    std::string receiverFacebookId;
    int productId = 0;
    std::int64_t day = 0; // days since the epoch (UTC) of sending: one gift per pair and day
    int status = kPending;
    std::int64_t created = 0;
    std::int64_t answered = 0;
};

} // namespace lumora::server
