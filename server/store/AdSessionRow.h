#pragma once

#include <cstdint>
#include <string>

namespace lumora::server {

// An ad-publisher session; only a digest of the session key is stored.
struct AdSessionRow {
    std::string keyHash;
    std::string appId;
    std::string openUdid;
    std::int64_t created = 0;
};

} // namespace lumora::server
