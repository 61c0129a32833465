/*
 * Queues tasks from any thread and runs them in order of arrival from the engine scheduler's
 * callback, one per tick, so three waiting tasks take three ticks. Nothing runs before Initialize;
 * tasks added earlier wait in the queue.
 */
#include "QMFoundation/QMThread/GLDispatcher.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace qmthread {

GLDispatcher* GLDispatcher::sharedGLDispatcher() {
    // Never released: tasks may still be added by worker threads while the process exits.
    static GLDispatcher* instance = new GLDispatcher();
    return instance;
}

void GLDispatcher::Initialize() {
    engine::Scheduler* scheduler = engine::Director::getInstance().getScheduler();
    scheduler->schedule([this](float dt) { DispatchATask(dt); }, this, kInterval, false,
                        kScheduleKey);
}

void GLDispatcher::AddTask(const GLTaskPtr& task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(task);
}

void GLDispatcher::DispatchATask(float) {
    GLTaskPtr task;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.empty()) return;
        task = std::move(queue_.front());
        queue_.pop_front();
    }
    // Runs after the lock is released, so the task may itself call AddTask without a deadlock.
    task->Run();
}

// Stops only the running of tasks; AddTask still queues them meanwhile.
void GLDispatcher::Pause() { engine::Director::getInstance().getScheduler()->pauseTarget(this); }

void GLDispatcher::Resume() { engine::Director::getInstance().getScheduler()->resumeTarget(this); }

std::size_t GLDispatcher::PendingTaskCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void GLDispatcher::Clear() {
    // Declared outside the locked block so that the dropped tasks are destroyed after the mutex is
    // free.
    std::deque<GLTaskPtr> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(queue_);
    }
}

}  // namespace qmthread
