#pragma once

#include <map>
#include <string>

namespace QMFramework {

// Per-request settings, copied into the job when it is queued.
struct QMHttpReqConfig {
    int timeout = 60;           // seconds, the session's socket time-out
    int retryLimit = 5;         // automatic re-tries after a time-out or a broken connection
    bool secure = false;        // HTTPS session instead of plain HTTP
    std::string method = "POST";
    std::map<std::string, std::string> headers;  // each replaces a header of the same name
    bool compressRequest = false;  // body sent gzip-compressed ("Content-Encoding: gzip")
    bool acceptCompressed = true;  // "Accept-Encoding: gzip,deflate", answers inflated
};

}  // namespace QMFramework
