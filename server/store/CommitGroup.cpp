#include "server/store/CommitGroup.h"

namespace lumora::server {

std::uint64_t CommitGroup::waitDurable() {
    std::unique_lock lock(mutex_);
    // the round that has not begun yet is the first to begin after this call
    const std::shared_ptr<Round> mine = next_;
    while (!mine->done) {
        if (flushing_) {
            finished_.wait(lock);
            continue;
        }
        // no flush is running, so the one still open is ours: run it for all who joined it
        flushing_ = true;
        std::shared_ptr<Round> round = next_;
        next_ = std::make_shared<Round>();
        lock.unlock();
        std::exception_ptr error;
        std::uint64_t value = 0;
        try {
            value = flush_();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        round->error = error;
        round->value = value;
        round->done = true;
        flushing_ = false;
        finished_.notify_all();
    }
    if (mine->error)
        std::rethrow_exception(mine->error);
    return mine->value;
}

} // namespace lumora::server
