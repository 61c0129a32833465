/*
 * Tracks each served connection in a list entry and shuts the sockets of those that keep the
 * server waiting. A connection is counted by admit(), gets its entry in enter(), switches between
 * receiving and handling through the static marks, and gives up both entry and count in leave(). A
 * thread-local pointer lets the marks find the entry without a lookup. One mutex covers the
 * entries, the peer counts and the tallies, which the watchdog thread shares.
 */
#include "server/http/ConnectionGuard.h"

#include <Poco/Exception.h>

#include <algorithm>
#include <vector>

namespace lumora::server {

thread_local ConnectionGuard::Entry* ConnectionGuard::current_ = nullptr;

namespace {
constexpr auto kTick = std::chrono::milliseconds(100);
}

// The thread starts inside the initialiser list; watchdog_ is declared last, so the members
// watch() uses are already built.
ConnectionGuard::ConnectionGuard(const Limits& limits) : limits_(limits), watchdog_([this] { watch(); }) {}

ConnectionGuard::~ConnectionGuard() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // watch() works on the members, so it must have ended before they are destroyed.
    watchdog_.join();
}

bool ConnectionGuard::admit(const std::string& peerHost) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = perPeer_.find(peerHost);
    if (it != perPeer_.end() && it->second >= limits_.perPeer) {
        ++refused_;
        return false;
    }
    // Counted from accept, not from when a thread takes the connection up, so a burst of
    // connections waiting in the queue counts too.
    ++perPeer_[peerHost];
    return true;
}

void ConnectionGuard::enter(const Poco::Net::StreamSocket& socket, const std::string& peerHost) {
    std::lock_guard<std::mutex> lock(mutex_);
    // current_ keeps the address of this element, which stays valid because a std::list never
    // moves its elements; a vector would leave it dangling on growth.
    Entry& e = entries_.emplace_back();
    e.socket = socket;
    e.peer = peerHost;
    e.since = Clock::now();
    e.guard = this;
    current_ = &e;
}

// Does nothing on a thread without an entry in this guard, so a second call has no effect.
void ConnectionGuard::leave() {
    Entry* e = current_;
    if (e == nullptr || e->guard != this)
        return;
    current_ = nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    auto peer = perPeer_.find(e->peer);
    if (peer != perPeer_.end() && --peer->second <= 0)
        perPeer_.erase(peer);
    // Matched by address, and removed last because e->peer is still read above.
    entries_.remove_if([e](const Entry& x) { return &x == e; });
}

void ConnectionGuard::markHandling() {
    if (Entry* e = current_)
        e->guard->setReceiving(*e, false);
}

void ConnectionGuard::markReceiving() {
    if (Entry* e = current_)
        e->guard->setReceiving(*e, true);
}

// The clock restarts only at a mark, so idle time before a request and the request's arrival share
// one deadline: with 10 s, a client idle for 7 s has 3 s left to send.
void ConnectionGuard::setReceiving(Entry& e, bool receiving) {
    std::lock_guard<std::mutex> lock(mutex_);
    e.receiving = receiving;
    e.since = Clock::now();
}

void ConnectionGuard::closeLocked(Entry& e) {
    // Shutting the socket down wakes the thread blocked on it: its read ends, the request
    // fails and the connection is done. The entry goes when that thread leaves.
    e.closed = true;
    try {
        e.socket.shutdown();
    } catch (const Poco::Exception&) {
        // already gone
    }
}

void ConnectionGuard::watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        // The wait releases the mutex, so connection threads can work between scans; waking early
        // only brings a scan forward.
        wake_.wait_for(lock, kTick);
        if (stopping_)
            break;
        const auto now = Clock::now();
        std::vector<Entry*> waiting;
        for (Entry& e : entries_) {
            if (!e.receiving || e.closed)
                continue;
            if (now - e.since >= limits_.deadline) {
                closeLocked(e);
                ++closedLate_;
            } else if (now - e.since >= limits_.pressureIdle) {
                waiting.push_back(&e);
            }
        }
        // Under pressure, free threads down to three quarters in use, oldest waiters first.
        const std::size_t high = static_cast<std::size_t>(limits_.threads) * 3 / 4;
        // Shut entries stay listed until their threads leave but no longer count as open. With 512
        // threads, high is 384: at 390 open, seven waiters are closed to reach 383; with only
        // three waiters the pass ends at 387.
        std::size_t open = 0;
        for (const Entry& e : entries_)
            open += e.closed ? 0 : 1;
        if (open < high || waiting.empty())
            continue;
        std::sort(waiting.begin(), waiting.end(), [](const Entry* a, const Entry* b) { return a->since < b->since; });
        for (Entry* e : waiting) {
            if (open < high)
                break;
            closeLocked(*e);
            ++closedUnderPressure_;
            --open;
        }
    }
}

std::size_t ConnectionGuard::closedLate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return closedLate_;
}

std::size_t ConnectionGuard::closedUnderPressure() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return closedUnderPressure_;
}

std::size_t ConnectionGuard::refused() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return refused_;
}

} // namespace lumora::server
