/*
 * Scales a step's percentage into the job's progress, then asks the job's state whether to go on.
 */
#include "QMFoundation/QMHttp/JobTracker.h"

namespace QMFramework {

bool JobTracker::SetProgressAndContinue(double start, double end, double percent) {
    {
        Poco::FastMutex::ScopedLock lock(progressMutex_);
        // From 20 to 60 at 50 percent gives 20 + 0.4 x 50 = 40.
        progress_ = start + (end - start) / 100.0 * percent;
    }
    // The mutex is released by now: isContinue may block while paused, and GetProgress must still
    // answer.
    if (state_.isContinue()) return true;
    Poco::FastMutex::ScopedLock lock(progressMutex_);
    progress_ = 100.0;
    return false;
}

double JobTracker::GetProgress() const {
    Poco::FastMutex::ScopedLock lock(progressMutex_);
    return progress_;
}

}  // namespace QMFramework
