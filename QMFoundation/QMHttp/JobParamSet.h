#pragma once

#include <memory>

#include "QMFoundation/QMHttp/JobParamBase.h"
#include "QMFoundation/QMHttp/JobTracker.h"

namespace QMFramework {

// The three records of one job as the generic machinery carries them; the job's own function
// casts input and output back to the types it queued.
struct JobParamSet {
    std::shared_ptr<JobTracker> tracker;
    std::shared_ptr<JobParamBase> input;
    std::shared_ptr<JobParamBase> output;
};

}  // namespace QMFramework
