#pragma once

#include <cstdint>
#include <string>

namespace lumora::server {

// A marketing event kept for inspection: pixels, cross-sell calls, ad-publisher calls.
// kind is "pixel", "xsell:<action>" or "ad:<call>"; key and subject are the fields worth
// searching by (project or application id; event type, device or ad tag).
struct EventRow {
    std::int64_t id = 0;
    std::string kind;
    std::int64_t userId = 0;
    std::string key;
    std::string subject;
    std::string body;
    std::int64_t received = 0;
};

} // namespace lumora::server
