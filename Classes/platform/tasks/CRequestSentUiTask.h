#pragma once

#include <string>

#include "QMFoundation/QMFacebook/CQMFBResponseStatus.h"
#include "QMFoundation/QMThread/IGLTask.h"

// Carries the social network's answer to a sent request from the thread the Java half called
// back on to the main thread, where Run() gives it to the game's social-network facade.
// The status and the two strings are copies, so they outlive the JNI call.
class CRequestSentUiTask : public qmthread::IGLTask {
public:
    CRequestSentUiTask(QMFramework::QMFacebook::CQMFBResponseStatus status, std::string first, std::string second)
        : status_(std::move(status)), first_(std::move(first)), second_(std::move(second)) {}

    void Run() override;

private:
    QMFramework::QMFacebook::CQMFBResponseStatus status_;
    std::string first_;
    std::string second_;
};
