#pragma once

#include <string>

namespace QMFramework::QMFacebook {

// One social-network request addressed to the player (a gift or an invitation), as the Java
// half reports it. A plain value: all six texts empty until filled.
struct CQMFBAppRequest {
    std::string strRequestId;
    std::string strSenderId;
    std::string strSenderName;
    std::string strData;
    std::string strMessage;
    std::string strCreatedTime;
};

}  // namespace QMFramework::QMFacebook
