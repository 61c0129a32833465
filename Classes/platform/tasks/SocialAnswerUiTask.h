#pragma once

#include <string>

#include "QMFoundation/QMFacebook/CQMFBResponseStatus.h"
#include "QMFoundation/QMThread/IGLTask.h"

// What the social network's answers carry from the thread the Java half called back on to
// the main thread: the status and two strings, copied so they outlive the JNI call. The
// subclasses name the answer and hand it to the game's social-network facade in Run().
class SocialAnswerUiTask : public qmthread::IGLTask {
public:
    SocialAnswerUiTask(QMFramework::QMFacebook::CQMFBResponseStatus status, std::string first, std::string second)
        : status_(std::move(status)), first_(std::move(first)), second_(std::move(second)) {}

protected:
    QMFramework::QMFacebook::CQMFBResponseStatus status_;
    std::string first_;
    std::string second_;
};
