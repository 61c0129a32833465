#pragma once

#include <atomic>
#include <cstdint>

namespace lumora::server {

// "Now" in whole seconds since the epoch for every rule that depends on the date (one
// gift per sender, receiver and day; stored times). Tests may shift it through the admin
// endpoint when the server runs with the test clock enabled. Any thread.
class ServerClock {
public:
    std::int64_t now() const;
    std::int64_t day() const { return now() / 86400; }
    void setNow(std::int64_t seconds);

private:
    std::atomic<std::int64_t> offset_{0};
};

} // namespace lumora::server
