#pragma once

#include "QMFoundation/QMHttp/JobDispatcherImpl.h"

namespace QMFramework {

class CQMHttp;

// The job queue of one CQMHttp. After a job has run it decides between a retry (time-out or
// broken connection while retries are left: the same records go back to the end of the
// queue, so a download resumes from the bytes it has) and the end of the job, when it
// notifies the caller's event on the worker thread with itself as sender.
class CQMHttpDispatcher : public JobDispatcherImpl<CQMHttp> {
public:
    CQMHttpDispatcher() = default;
    ~CQMHttpDispatcher() override;

protected:
    int JobPreExecute(JobParamSet& set) override;
    int JobPostExecute(JobParamSet& set) override;

private:
    void Notify(JobParamSet& set);
};

}  // namespace QMFramework
