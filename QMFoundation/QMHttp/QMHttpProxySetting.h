#pragma once

#include <string>

namespace QMFramework {

// The proxy a job's session goes through. Mode 0: none; 1: this proxy; any other value
// applies nothing. Port 0 means the host alone.
struct QMHttpProxySetting {
    int mode = 0;
    std::string userName;
    std::string password;
    std::string host;
    int port = 0;
};

}  // namespace QMFramework
