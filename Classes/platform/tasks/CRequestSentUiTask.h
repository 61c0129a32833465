#pragma once

#include "Classes/platform/tasks/SocialAnswerUiTask.h"

// The social network's answer to a sent request, run on the main thread.
class CRequestSentUiTask : public SocialAnswerUiTask {
public:
    using SocialAnswerUiTask::SocialAnswerUiTask;
    void Run() override;
};
