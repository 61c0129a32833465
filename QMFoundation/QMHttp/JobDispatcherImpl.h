#pragma once

#include <Poco/Thread.h>

#include "QMFoundation/QMHttp/JobDispatcher.h"
#include "QMFoundation/QMHttp/JobQueueParam.h"

namespace QMFramework {

// The dispatcher of an owner's jobs: each pass pops the front job, asks JobPreExecute whether
// to run it, runs the owner's member function and lets JobPostExecute decide what follows.
//
// Answers of the hooks: 0 done (the job's completion is signalled, then a 10 ms pause), 2 put
// the job back at the end of the queue with a new ID, 4 done at once; 1 (pre-execution: not
// now; post-execution: ended with an error) signals completion after a run and goes straight
// on, so jobs still queued run without waiting for a new one to be added.
template <typename TOwner>
class JobDispatcherImpl : public JobDispatcher<JobQueueParam<TOwner>> {
public:
    using Job = JobQueueParam<TOwner>;
    using Base = JobDispatcher<Job>;
    using typename Base::JobPtr;
    using typename Base::QueueEntry;

    static constexpr long kPauseMilliseconds = 10;

    ~JobDispatcherImpl() override { this->StopAndWait(); }

protected:
    bool _runActivityImpl() override {
        JobPtr job = PopJob();
        if (!job) {
            Poco::Thread::yield();
            this->WaitForJob();
            return true;
        }
        JobParamSet set = job->params;
        if (!set.tracker) return true;

        switch (JobPreExecute(set)) {
            case 0:
                break;
            case 2:
                AddJob(job);
                Poco::Thread::sleep(kPauseMilliseconds);
                return true;
            case 4:
                set.tracker->SignalCompletion();
                return true;
            default:
                Poco::Thread::yield();
                return true;
        }

        job->Run(set);
        const int post = JobPostExecute(set);
        if (post == 2) {
            AddJob(job);
            Poco::Thread::sleep(kPauseMilliseconds);
            return true;
        }
        set.tracker->SignalCompletion();
        if (post == 0) Poco::Thread::sleep(kPauseMilliseconds);
        return true;
    }

    virtual int JobPreExecute(JobParamSet& /*set*/) { return 0; }
    virtual int JobPostExecute(JobParamSet& /*set*/) { return 0; }

    // The front job, or null when none is queued.
    virtual JobPtr PopJob() {
        QueueEntry entry;
        if (!this->_popJob(entry)) return nullptr;
        return entry.second;
    }

    // Queues a job again at the back (a new ID).
    virtual std::int64_t AddJob(const JobPtr& job) { return this->addJob(job); }
};

}  // namespace QMFramework
