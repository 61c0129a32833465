#pragma once

#include <cstdint>
#include <string>

namespace lumora::server {

// One player as stored: money and experience in hundredths, identifiers and the
// client facts last reported. A player folded into a social account keeps its row with
// mergedInto naming the account that replaced it.
struct PlayerRow {
    std::int64_t id = 0;
    std::string facebookId;
    std::string userName;
    std::string tokenHash;
    std::int64_t coin = 0;
    std::int64_t experience = 0;
    std::string pushToken;
    std::string refUri;
    std::string refExtra;
    std::int64_t mergedInto = 0;
    std::string appVersion;
    std::string osVersion;
    std::string deviceType;
    std::int64_t created = 0;
    std::int64_t updated = 0;
};

} // namespace lumora::server
