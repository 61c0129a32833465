#pragma once

#include <string>

namespace QMFramework::QMFacebook {

// The outcome the social-network half attaches to every result it reports: a success flag
// (true until the Java half says otherwise), its error code and message. A plain value,
// copied into main-thread tasks so it outlives the JNI call that produced it.
struct CQMFBResponseStatus {
    bool success = true;
    int errorCode = 0;
    std::string errorMessage;
};

}  // namespace QMFramework::QMFacebook
