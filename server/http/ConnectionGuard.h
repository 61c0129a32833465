#pragma once

#include <Poco/Net/StreamSocket.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace lumora::server {

// Keeps slow and idle clients from holding the request threads. Every connection
// registers while its thread serves it; a connection is either receiving (waiting for the
// next request, reading its header or its body) or handling a request whose body has
// arrived. A watchdog thread shuts the socket of every connection that has been receiving
// for longer than the request deadline, so a request must arrive whole within it; while
// the threads run short (three quarters or more in use) it also closes the connections
// that have been receiving for longer than a second, idle keep-alive ones included, oldest
// first. New connections of a peer that already holds its share are refused at accept.
//
// Made by ServerApp before the server starts and destroyed after every connection ended.
// Connection threads call enter/leave/markHandling/markReceiving; the accept thread calls
// admit; the watchdog runs on its own thread.
class ConnectionGuard {
public:
    struct Limits {
        int threads = 512;               // request threads of the server
        int perPeer = 128;               // connections one peer address may hold
        std::chrono::milliseconds deadline{10000};  // for a whole request to arrive
        std::chrono::milliseconds pressureIdle{1000};  // receiving this long is closed under pressure
    };

    explicit ConnectionGuard(const Limits& limits);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    // Whether a connection from `peerHost` may be served (called at accept); an admitted one
    // counts against its peer until its thread leaves.
    bool admit(const std::string& peerHost);

    // The calling thread serves `socket` (admitted before) until leave(); receiving from now.
    void enter(const Poco::Net::StreamSocket& socket, const std::string& peerHost);
    void leave();
    // The current request of the calling thread's connection has arrived whole / is done.
    static void markHandling();
    static void markReceiving();

    // For tests and the log: connections closed by each rule so far.
    std::size_t closedLate() const;
    std::size_t closedUnderPressure() const;
    std::size_t refused() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        Poco::Net::StreamSocket socket;
        std::string peer;
        bool receiving = true;
        bool closed = false;
        Clock::time_point since;
        ConnectionGuard* guard = nullptr;
    };

    void watch();
    void setReceiving(Entry& e, bool receiving);
    void closeLocked(Entry& e);

    const Limits limits_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::list<Entry> entries_;
    std::map<std::string, int> perPeer_;
    std::size_t closedLate_ = 0;
    std::size_t closedUnderPressure_ = 0;
    std::size_t refused_ = 0;
    bool stopping_ = false;
    std::thread watchdog_;

    static thread_local Entry* current_;
};

// Marks the calling thread's connection as handling for its lifetime (a request that has
// arrived whole), and as receiving again afterwards.
struct HandlingScope {
    HandlingScope() { ConnectionGuard::markHandling(); }
    ~HandlingScope() { ConnectionGuard::markReceiving(); }
    HandlingScope(const HandlingScope&) = delete;
    HandlingScope& operator=(const HandlingScope&) = delete;
};

} // namespace lumora::server
