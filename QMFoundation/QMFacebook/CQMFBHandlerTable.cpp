/*
 * Hands out integer handles for listeners and looks them up again, with one mutex guarding both
 * the map and the counter. The table stores bare pointers and does not own the listeners. Find
 * releases the lock before returning, so a listener may register or forget handles from inside its
 * own callback.
 */
#include "QMFoundation/QMFacebook/CQMFBHandlerTable.h"

#include <limits>

namespace QMFramework {

std::mutex CQMFBHandlerTable::mutex_;
std::map<int, IQMFacebookHandler*> CQMFBHandlerTable::handlers_;
int CQMFBHandlerTable::lastHandle_ = 0;

int CQMFBHandlerTable::Register(IQMFacebookHandler* handler) {
    if (handler == nullptr) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    // After 2^31 registrations the count starts over; a handle still held is skipped.
    do {
        lastHandle_ = lastHandle_ == std::numeric_limits<int>::max() ? 1 : lastHandle_ + 1;
    } while (handlers_.count(lastHandle_) != 0);
    // Registering one listener twice gives two handles, each forgotten separately.
    handlers_[lastHandle_] = handler;
    return lastHandle_;
}

void CQMFBHandlerTable::Forget(int handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Erasing an unknown handle does nothing.
    handlers_.erase(handle);
}

IQMFacebookHandler* CQMFBHandlerTable::Find(int handle) {
    if (handle == 0) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = handlers_.find(handle);
    return found == handlers_.end() ? nullptr : found->second;
}

}  // namespace QMFramework
