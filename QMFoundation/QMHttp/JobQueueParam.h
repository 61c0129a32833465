#pragma once

#include "QMFoundation/QMHttp/JobParamSet.h"

namespace QMFramework {

// One queued job of an owner: the member function that runs it (for the HTTP client
// SendImpl, UploadImpl or DownloadImpl) and its records.
template <typename TOwner>
struct JobQueueParam {
    using JobFunction = void (TOwner::*)(JobParamSet&);

    TOwner* owner = nullptr;
    JobFunction function = nullptr;
    JobParamSet params;

    void Run(JobParamSet& set) const { (owner->*function)(set); }
};

}  // namespace QMFramework
