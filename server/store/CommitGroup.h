#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace lumora::server {

// Group commit: many transactions made durable by one flush. Request threads commit
// without waiting for the disk, then call waitDurable, which returns once a flush that
// began after the call has ended, so what the thread committed before is on disk. A thread
// of this class runs the flushes one after the other, each for every thread that began
// waiting before it; threads that arrive during a flush are covered by the next one, which
// starts as soon as that flush ends. A failed flush throws its error in every thread that
// waited for it (what they committed may or may not be on disk).
//
// One per PostgresStorage; waitDurable may be called from any thread.
class CommitGroup {
public:
    // flush: makes every commit that returned before it was called durable, and returns
    // what the caller needs to judge which commits it covered (PostgresStorage: the serial
    // of the connection it flushed on). Runs on the group's own thread.
    explicit CommitGroup(std::function<std::uint64_t()> flush);
    ~CommitGroup();
    CommitGroup(const CommitGroup&) = delete;
    CommitGroup& operator=(const CommitGroup&) = delete;

    // the value the flush that covers this call returned
    std::uint64_t waitDurable();

private:
    struct Round {
        int waiting = 0; // guarded by mutex_
        // set once error and value are, with every waiter woken at once; the waiters do not
        // take the group's mutex again, so they leave side by side, not one after the other
        std::atomic<bool> done{false};
        std::exception_ptr error;
        std::uint64_t value = 0;
    };

    void run();

    std::function<std::uint64_t()> flush_;
    std::mutex mutex_;
    std::condition_variable wanted_; // a round has waiters
    std::shared_ptr<Round> next_ = std::make_shared<Round>(); // the round not yet begun
    bool stopping_ = false;
    std::thread flusher_;
};

} // namespace lumora::server
