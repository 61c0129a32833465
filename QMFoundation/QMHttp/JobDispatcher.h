#pragma once

#include <Poco/BasicEvent.h>
#include <Poco/Event.h>
#include <Poco/Mutex.h>

#include <cstdint>
#include <deque>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace QMFramework {

// A queue of jobs run one at a time, in queue order, by one worker: a thread of the
// dispatcher's own while it is started, joined when it stops, so nothing of the worker runs
// once Stop has returned (the dispatcher may be destroyed right after). Subclasses say how
// one job runs (_runActivityImpl). Jobs may be queued from any thread, before Start too;
// Pause lets the running job finish and holds the next one until Resume; Stop ends the worker
// and leaves the queue as it is (nothing in it is run or notified).
//
// Status: 0 stopped, 1 running, 2 stopping, 3 pause requested, 4 paused.
//
// The most derived class must call StopAndWait() in its destructor, because the worker calls
// its overrides.
template <typename TJob>
class JobDispatcher {
public:
    using JobPtr = std::shared_ptr<TJob>;
    using QueueEntry = std::pair<std::int64_t, JobPtr>;

    enum Status { kStopped = 0, kRunning = 1, kStopping = 2, kPauseRequested = 3, kPaused = 4 };

    JobDispatcher() { runEvent_.set(); }
    JobDispatcher(const JobDispatcher&) = delete;
    JobDispatcher& operator=(const JobDispatcher&) = delete;
    virtual ~JobDispatcher() { StopAndWait(); }

    // Queues a job at the back; returns its ID (the first is 1), or 0 when none was left.
    virtual std::int64_t addJob(const JobPtr& job) {
        Poco::FastMutex::ScopedLock lock(queueMutex_);
        const std::int64_t id = _getNextJobID();
        if (id > 0) {
            queue_.emplace_back(id, job);
            jobAvailable_.set();
        }
        return id;
    }

    virtual std::size_t getNumberOfPendingJobs() {
        Poco::FastMutex::ScopedLock lock(queueMutex_);
        return queue_.size();
    }

    virtual int getStatus() {
        Poco::FastMutex::ScopedLock lock(statusMutex_);
        return status_;
    }

    void Start() {
        Poco::FastMutex::ScopedLock lock(statusMutex_);
        if (status_ != kStopped) return;
        joinWorker();  // one that left by itself
        stopRequested_ = false;
        {
            std::lock_guard<std::mutex> join(workerMutex_);
            worker_ = std::thread([this] { runActivity(); });
        }
        status_ = kRunning;
    }

    void Pause() {
        Poco::FastMutex::ScopedLock lock(statusMutex_);
        if (status_ != kRunning) return;
        runEvent_.reset();
        status_ = kPauseRequested;
    }

    void Resume() {
        Poco::FastMutex::ScopedLock lock(statusMutex_);
        if (status_ != kPauseRequested && status_ != kPaused) return;
        runEvent_.set();
        status_ = kRunning;
    }

    // Waits until the running job (if any) has ended and the worker has left.
    void Stop() {
        {
            Poco::FastMutex::ScopedLock lock(statusMutex_);
            if (status_ == kStopped || status_ == kStopping) return;
            stopRequested_ = true;
            if (status_ == kPauseRequested || status_ == kPaused) runEvent_.set();
            status_ = kStopping;
        }
        jobAvailable_.set();
        joinWorker();
        Poco::FastMutex::ScopedLock lock(statusMutex_);
        status_ = kStopped;
    }

    // Drops every queued job; the running one goes on. Dropped jobs are never notified.
    void ClearPendingJobs() {
        Poco::FastMutex::ScopedLock lock(queueMutex_);
        queue_.clear();
    }

    // Declared for listeners of status changes; nothing raises it yet.
    Poco::BasicEvent<std::pair<int, int>> StatusChanged;

protected:
    // One pass of the worker; false ends the worker.
    virtual bool _runActivityImpl() = 0;

    // Under the queue mutex.
    virtual std::int64_t _getNextJobID() { return ++nextJobId_; }

    // Takes the front job; false when the queue is empty. Clears the job-available signal
    // under the same lock, so a job added afterwards always sets it again.
    virtual bool _popJob(QueueEntry& entry) {
        Poco::FastMutex::ScopedLock lock(queueMutex_);
        jobAvailable_.reset();
        if (queue_.empty()) return false;
        entry = std::move(queue_.front());
        queue_.pop_front();
        return true;
    }

    // Waits for a job to be added. Called after _popJob found the queue empty: Stop sets the
    // stop flag before it signals, so a stop that came in between is seen here.
    void WaitForJob() {
        if (stopRequested_) return;
        jobAvailable_.wait();
    }

    void StopAndWait() {
        Stop();
        // covers a worker that left by itself and a stop that raced with it
        stopRequested_ = true;
        jobAvailable_.set();
        runEvent_.set();
        joinWorker();
    }

private:
    // Waits until the worker thread has ended. A worker that stops its own dispatcher (from
    // a job) is left to end by itself.
    void joinWorker() {
        std::lock_guard<std::mutex> lock(workerMutex_);
        if (!worker_.joinable()) return;
        if (worker_.get_id() == std::this_thread::get_id()) {
            worker_.detach();
            return;
        }
        worker_.join();
    }

    void runActivity() {
        for (;;) {
            {
                Poco::FastMutex::ScopedLock lock(statusMutex_);
                if (stopRequested_) break;
                if (status_ == kPauseRequested) status_ = kPaused;
            }
            runEvent_.wait();
            if (stopRequested_ || !_runActivityImpl()) break;
        }
        Poco::FastMutex::ScopedLock lock(statusMutex_);
        if (status_ != kStopping) status_ = kStopped;
    }

    std::deque<QueueEntry> queue_;
    Poco::FastMutex queueMutex_;
    Poco::Event jobAvailable_{Poco::Event::EVENT_MANUALRESET};
    int status_ = kStopped;
    Poco::FastMutex statusMutex_;
    Poco::Event runEvent_{Poco::Event::EVENT_MANUALRESET};
    std::int64_t nextJobId_ = 0;
    std::atomic<bool> stopRequested_{false};
    std::thread worker_;
    std::mutex workerMutex_;  // guards worker_: Stop may come from several threads at once
};

}  // namespace QMFramework
