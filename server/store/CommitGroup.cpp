/*
 * Hands the outcome of one flush to all threads waiting in the same Round. waitDurable joins next_
 * and sleeps on its done flag; run takes that Round, flushes and publishes the outcome. The
 * shared_ptr keeps a Round alive until its last waiter has read it.
 */
#include "server/store/CommitGroup.h"

namespace lumora::server {

CommitGroup::CommitGroup(std::function<std::uint64_t()> flush)
    : flush_(std::move(flush)), flusher_([this] { run(); }) {}

// Waiters are still served on shutdown: run returns only once next_ has none.
CommitGroup::~CommitGroup() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_one();
    flusher_.join();
}

std::uint64_t CommitGroup::waitDurable() {
    std::shared_ptr<Round> mine;
    {
        std::lock_guard lock(mutex_);
        // the round that has not begun yet is the first to begin after this call
        mine = next_;
        // The first waiter wakes the flusher; if that is busy flushing, it finds the count above
        // zero when it next tests its predicate.
        if (mine->waiting++ == 0)
            wanted_.notify_one();
    }
    mine->done.wait(false, std::memory_order_acquire);
    if (mine->error)
        std::rethrow_exception(mine->error);
    return mine->value;
}

void CommitGroup::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wanted_.wait(lock, [&] { return stopping_ || next_->waiting > 0; });
        if (next_->waiting == 0)
            return; // stopping, nobody waits
        std::shared_ptr<Round> round = next_;
        // Replaced before the flush begins, so a thread arriving during it joins the following
        // round.
        next_ = std::make_shared<Round>();
        lock.unlock();
        std::exception_ptr error;
        std::uint64_t value = 0;
        try {
            value = flush_();
        } catch (...) {
            error = std::current_exception();
        }
        // Both are written before the release store, which makes them visible to the waiters'
        // acquire.
        round->error = error;
        round->value = value;
        round->done.store(true, std::memory_order_release);
        round->done.notify_all();
        lock.lock();
    }
}

} // namespace lumora::server
