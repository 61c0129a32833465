#pragma once

#include <exception>
#include <functional>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace lumora::server {

// Group commit: many transactions made durable by one flush. Request threads commit
// without waiting for the disk, then call waitDurable, which returns once a flush that
// began after the call has ended, so what the thread committed before is on disk. The
// first thread that finds no flush running runs one itself for everybody waiting; threads
// that arrive meanwhile wait for the next, which covers them all. A failed flush throws its
// error in every thread that waited for it (what they committed may or may not be on disk).
//
// One per PostgresStorage; waitDurable may be called from any thread.
class CommitGroup {
public:
    // flush: makes every commit that returned before it was called durable, and returns
    // what the caller needs to judge which commits it covered (PostgresStorage: the serial
    // of the connection it flushed on)
    explicit CommitGroup(std::function<std::uint64_t()> flush) : flush_(std::move(flush)) {}

    // the value the flush that covers this call returned
    std::uint64_t waitDurable();

private:
    struct Round {
        bool done = false;
        std::exception_ptr error;
        std::uint64_t value = 0;
    };

    std::function<std::uint64_t()> flush_;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::shared_ptr<Round> next_ = std::make_shared<Round>(); // the round not yet begun
    bool flushing_ = false;
};

} // namespace lumora::server
