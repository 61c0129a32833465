#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <string>

namespace lumora::server {

// Holds requests back while the shared database cannot be reached, instead of letting each
// one open a new connection that fails (the PostgreSQL connector keeps the socket of every
// connection that failed to open, so an outage under load used up the process's file
// handles). A request that met a lost connection marks the database down; while it is
// down, requests wait up to the configured time, and one of them at a time asks the
// database whether it answers again (libpq's ping opens and closes a connection of its
// own). When it does, every waiting request goes on.
//
// One per PostgresStorage; called from the request threads.
class DatabaseGate {
public:
    DatabaseGate(std::string connection, std::chrono::milliseconds wait);

    // True once the database is up (at once when it is not marked down); false when it
    // stayed down for the whole wait.
    bool waitUntilUp();
    void markDown();
    bool isDown() const;
    // how often the database was marked down so far: a connection opened before the last
    // mark may be one the database dropped
    std::uint64_t downs() const { return downs_.load(); }

private:
    const std::string connection_;
    const std::chrono::milliseconds wait_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool down_ = false;
    bool probing_ = false;
    std::atomic<std::uint64_t> downs_{0};
};

} // namespace lumora::server
