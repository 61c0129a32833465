#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace lumora::server {

// The server's log: one line per request (time, peer, method, path, status, body bytes,
// duration, and the request code with its result) and a few lines about start and stop.
// Query strings are left out (they may hold session keys). Created by ServerApp; any
// request thread writes to it, a mutex keeps lines whole.
class RequestLog {
public:
    // "" or "-": standard output; otherwise the file is appended to
    explicit RequestLog(const std::string& file);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    void request(const std::string& peer, const std::string& method, const std::string& path, int status,
                 std::size_t bytes, std::int64_t micros, const std::string& note);
    void message(const std::string& text);

private:
    void write(const std::string& line);

    std::mutex mutex_;
    std::FILE* out_ = nullptr;
    bool owned_ = false;
};

} // namespace lumora::server
