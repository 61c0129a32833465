#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lumora::server {

// One HTTP request as the endpoints see it, after ApiRequestHandler has read the body
// within its limits. Plain value, owned by the request thread.
struct HttpCall {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> query;
    std::string contentType;
    std::string body;
    std::string peer;      // "host:port"
    bool loopback = false; // the peer is on this machine

    std::string queryValue(const std::string& name) const {
        for (const auto& [k, v] : query)
            if (k == name)
                return v;
        return {};
    }
};

} // namespace lumora::server
