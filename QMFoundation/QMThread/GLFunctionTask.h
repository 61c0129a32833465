#pragma once

#include <functional>
#include <utility>

#include "QMFoundation/QMThread/IGLTask.h"

namespace qmthread {

// A task that runs a function: for results that need no class of their own. Whatever the
// function captures is released with the task, after it has run.
class GLFunctionTask : public IGLTask {
public:
    explicit GLFunctionTask(std::function<void()> fn) : fn_(std::move(fn)) {}
    void Run() override {
        if (fn_) fn_();
    }

    static GLTaskPtr make(std::function<void()> fn) {
        return std::make_shared<GLFunctionTask>(std::move(fn));
    }

private:
    std::function<void()> fn_;
};

}  // namespace qmthread
