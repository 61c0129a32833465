/*
 * Declares the contract that a platform's social-network component fulfils, as pure virtual
 * operations. Requests return nothing themselves, while GetActiveSessionState and GetAccessToken
 * hand their values back directly. Because the interface extends IQMFacebookHandler, a concrete
 * component also has to define the result callbacks, even if their bodies stay empty.
 */
#pragma once

#include <string>

#include "QMFoundation/QMFacebook/IQMFacebookHandler.h"

namespace QMFramework {

// The framework's social-network component: log-in and the network's graph and request
// operations, whose results go to the registered listener.
class IQMFacebook : public IQMFacebookHandler {
public:
    // Public and virtual, so a component can be deleted through this interface, whereas the base's
    // protected destructor rules that out for a plain handler.
    virtual ~IQMFacebook() = default;

    virtual void RegisterFacebookHandler(IQMFacebookHandler* handler) = 0;
    virtual void HandleOpenURL(const std::string& url) = 0;
    virtual void HandleDidBecomeActive() = 0;
    virtual void CloseSession() = 0;
    virtual void Login(const QMFacebook::StringList& permissions, bool flag) = 0;
    virtual void Logout() = 0;
    virtual void PublishInstall() = 0;
    virtual QMFacebook::EQMFBSessionState GetActiveSessionState() = 0;
    virtual std::string GetAccessToken() = 0;
    virtual void GetUserInfo(const QMFacebook::StringList& fields) = 0;
    virtual void GetFriendList(const QMFacebook::StringList& fields) = 0;
    virtual void PostToWall(const QMFacebook::StringMap& parameters) = 0;
    virtual void SendRequest(const QMFacebook::StringMap& parameters) = 0;
    virtual void GetOutstandingRequests() = 0;
    virtual void GetRequest(const std::string& requestId) = 0;
    virtual void DeleteRequest(const std::string& requestId) = 0;
    virtual void GetDataWithGraphPath(const std::string& path) = 0;
    virtual void PostWithGraphPath(const std::string& path, const QMFacebook::StringMap& parameters) = 0;
};

}  // namespace QMFramework
