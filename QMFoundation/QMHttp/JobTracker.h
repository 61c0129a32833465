#pragma once

#include <Poco/Event.h>
#include <Poco/Mutex.h>

#include "QMFoundation/QMHttp/JobState.h"

namespace QMFramework {

// Follows one job from queueing to its end: its state (pause / cancel), its progress in
// percent and a completion event signalled once the job has ended for good (after the
// caller's event was notified). Shared by the caller's JobOutput and the worker.
class JobTracker {
public:
    JobTracker() = default;
    JobTracker(const JobTracker&) = delete;
    JobTracker& operator=(const JobTracker&) = delete;

    // Progress becomes start + (end - start) / 100 x percent; true when the job may go on,
    // else progress becomes 100 and false.
    bool SetProgressAndContinue(double start, double end, double percent);
    double GetProgress() const;

    JobState& GetState() { return state_; }

    void SignalCompletion() { completion_.set(); }
    // Waits until the job has ended; false when `milliseconds` passed first.
    bool WaitForCompletion(long milliseconds) { return completion_.tryWait(milliseconds); }
    bool IsCompleted() { return completion_.tryWait(0); }

private:
    Poco::Event completion_{Poco::Event::EVENT_MANUALRESET};
    JobState state_;
    double progress_ = 0.0;
    mutable Poco::FastMutex progressMutex_;
};

}  // namespace QMFramework
