#pragma once

#include <string>
#include <vector>

#include "QMFoundation/QMFacebook/CQMFBAppRequest.h"
#include "QMFoundation/QMFacebook/CQMFBResponseStatus.h"
#include "QMFoundation/QMFacebook/EQMFBSessionState.h"
#include "QMFoundation/QMFacebook/QMFBTypes.h"

namespace QMFramework {

// The listener of the social-network bridge: the result natives call it on the thread the
// Java half answers on, with the status of the request and its converted results.
class IQMFacebookHandler {
public:
    virtual void OnSessionStateChanged(const QMFacebook::CQMFBResponseStatus& status,
                                       QMFacebook::EQMFBSessionState state) = 0;
    virtual void OnUserInfoReceived(const QMFacebook::CQMFBResponseStatus& status,
                                    const QMFacebook::StringMap& fields) = 0;
    virtual void OnFriendListReceived(const QMFacebook::CQMFBResponseStatus& status,
                                      const QMFacebook::FriendList& friends) = 0;
    virtual void OnWallPosted(const QMFacebook::CQMFBResponseStatus& status, const std::string& first,
                              const std::string& second) = 0;
    virtual void OnRequestSent(const QMFacebook::CQMFBResponseStatus& status, const std::string& first,
                               const std::string& second) = 0;
    virtual void OnOutstandingRequestsReceived(const QMFacebook::CQMFBResponseStatus& status,
                                               const std::vector<QMFacebook::CQMFBAppRequest>& requests) = 0;
    virtual void OnRequestReceived(const QMFacebook::CQMFBResponseStatus& status,
                                   const QMFacebook::CQMFBAppRequest& request) = 0;
    virtual void OnRequestDeleted(const QMFacebook::CQMFBResponseStatus& status) = 0;
    virtual void OnGraphDataReceived(const QMFacebook::CQMFBResponseStatus& status, const std::string& data) = 0;
    virtual void OnGraphDataPosted(const QMFacebook::CQMFBResponseStatus& status, const std::string& data) = 0;

protected:
    // Listeners are never deleted through this interface.
    ~IQMFacebookHandler() = default;
};

}  // namespace QMFramework
