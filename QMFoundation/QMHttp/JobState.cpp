/*
 * Keeps a state value and a manual-reset gate in step by changing both under one mutex. isContinue
 * waits at the gate without holding that mutex, so Resume or Cancel can get in.
 */
#include "QMFoundation/QMHttp/JobState.h"

namespace QMFramework {

JobState::JobState() { gate_.set(); }

bool JobState::isContinue() {
    if (GetState() == kCancelled) return false;
    gate_.wait();
    // Read again, because Cancel opens the gate too.
    return GetState() != kCancelled;
}

void JobState::Pause() {
    Poco::FastMutex::ScopedLock lock(mutex_);
    if (state_ == kCancelled) return;
    state_ = kPaused;
    gate_.reset();
}

void JobState::Resume() {
    Poco::FastMutex::ScopedLock lock(mutex_);
    if (state_ == kCancelled) return;
    state_ = kRunning;
    gate_.set();
}

void JobState::Cancel() {
    Poco::FastMutex::ScopedLock lock(mutex_);
    state_ = kCancelled;
    gate_.set();
}

int JobState::GetState() const {
    Poco::FastMutex::ScopedLock lock(mutex_);
    return state_;
}

}  // namespace QMFramework
