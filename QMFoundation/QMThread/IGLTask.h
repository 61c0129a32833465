#pragma once

#include <memory>

namespace qmthread {

// A piece of work that a worker thread hands to the engine's main thread through the
// GLDispatcher. Held by std::shared_ptr (thread-safe counting); the dispatcher's queue holds
// one reference, so a task is destroyed after it has run, or with the dispatcher. Run() is
// called on the main thread and may touch scene objects.
class IGLTask {
public:
    virtual ~IGLTask() = default;
    virtual void Run() {}
};

using GLTaskPtr = std::shared_ptr<IGLTask>;

}  // namespace qmthread
