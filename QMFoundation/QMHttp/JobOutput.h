#pragma once

#include <memory>

#include "QMFoundation/QMHttp/JobTracker.h"

namespace QMFramework {

// What queueing a job returns: its tracker (progress, completion, cancelling) and its output
// record, so the caller can wait for the job and read the result without a delegate.
template <typename TOutput>
struct JobOutput {
    std::shared_ptr<JobTracker> tracker;
    std::shared_ptr<TOutput> output;

    // Waits until the job has ended; false when `milliseconds` passed first.
    bool Wait(long milliseconds) const { return tracker && tracker->WaitForCompletion(milliseconds); }
    // Stops this job alone: a queued job ends with result 7 when its turn comes (the caller's
    // event is notified), a running one at its next check. Other jobs are not affected.
    void Cancel() const {
        if (tracker) tracker->GetState().Cancel();
    }
};

}  // namespace QMFramework
