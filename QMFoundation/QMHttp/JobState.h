#pragma once

#include <Poco/Event.h>
#include <Poco/Mutex.h>

namespace QMFramework {

// Whether a job may go on: a state value (kCancelled stops it for good) and a gate that is
// open while the job may run and closed while it is paused. The worker asks isContinue() at
// each step of a job; any thread may pause, resume or cancel.
class JobState {
public:
    static constexpr int kRunning = 0;
    static constexpr int kPaused = 1;
    static constexpr int kCancelled = 3;

    JobState();
    JobState(const JobState&) = delete;
    JobState& operator=(const JobState&) = delete;

    // False at once when cancelled; else waits while paused, then true unless cancelled
    // meanwhile.
    bool isContinue();

    void Pause();
    void Resume();
    // Also opens the gate, so a paused job wakes up and ends.
    void Cancel();
    int GetState() const;

private:
    int state_ = kRunning;
    Poco::Event gate_{Poco::Event::EVENT_MANUALRESET};
    mutable Poco::FastMutex mutex_;
};

}  // namespace QMFramework
