#pragma once

#include <deque>
#include <mutex>

#include "QMFoundation/QMThread/IGLTask.h"
#include "engine/base/Ref.h"

namespace qmthread {

// The only road from a worker thread to the engine's main thread: any thread adds tasks;
// the main thread runs one task every 0.3 second (a timer on the engine's scheduler, so the
// pace follows game time, never the wall clock), in the order they were added. The mutex is
// held only to push or pop, never while a task runs, so a running task may add tasks
// (they run on later ticks). Process-wide through sharedGLDispatcher(), created on first use
// and never destroyed; tasks added before Initialize() wait in the queue.
class GLDispatcher : public engine::Ref {
public:
    static constexpr float kInterval = 0.3f;
    static constexpr const char* kScheduleKey = "GLDispatcher::DispatchATask";

    static GLDispatcher* sharedGLDispatcher();

    // Schedules DispatchATask every 0.3 second on the director's scheduler, not paused.
    // Called once at launch (again after the director's scheduler was replaced).
    void Initialize();
    // Any thread. A null task is ignored.
    void AddTask(const GLTaskPtr& task);
    // Main thread: runs the oldest task, if any.
    void DispatchATask(float dt);
    void Pause();
    void Resume();

    std::size_t PendingTaskCount() const;
    // Drops every waiting task (tests, and a host shutting down).
    void Clear();

private:
    GLDispatcher() = default;
    ~GLDispatcher() override = default;

    mutable std::mutex mutex_;
    std::deque<GLTaskPtr> queue_;
};

}  // namespace qmthread
