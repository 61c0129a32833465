#pragma once

#include "Classes/platform/tasks/SocialAnswerUiTask.h"

// The social network's answer to a wall post, run on the main thread.
class CWallPostedUiTask : public SocialAnswerUiTask {
public:
    using SocialAnswerUiTask::SocialAnswerUiTask;
    void Run() override;
};
