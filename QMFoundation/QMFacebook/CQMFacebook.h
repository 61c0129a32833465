#pragma once

#include "QMFoundation/QMFacebook/IQMFacebook.h"

namespace QMFramework {

// The social-network component on this platform: every operation goes down to the Java
// half through CQMFBCpp2Java with the registered listener's callback handle, and the
// results come back through the natives of CQMFBJava2Cpp straight to that listener. Its
// own listener operations do nothing. Created by the game's social-network facade, which is
// its listener; main thread.
class CQMFacebook : public IQMFacebook {
public:
    CQMFacebook() = default;
    ~CQMFacebook() override;
    CQMFacebook(const CQMFacebook&) = delete;
    CQMFacebook& operator=(const CQMFacebook&) = delete;

    void RegisterFacebookHandler(IQMFacebookHandler* handler) override;
    // The handle the Java half hands back with results (0 without a listener).
    int GetCallbackHandle() const { return handle_; }

    void HandleOpenURL(const std::string& url) override;
    void HandleDidBecomeActive() override;
    void CloseSession() override;
    void Login(const QMFacebook::StringList& permissions, bool flag) override;
    void Logout() override;
    void PublishInstall() override;
    QMFacebook::EQMFBSessionState GetActiveSessionState() override;
    std::string GetAccessToken() override;
    void GetUserInfo(const QMFacebook::StringList& fields) override;
    void GetFriendList(const QMFacebook::StringList& fields) override;
    void PostToWall(const QMFacebook::StringMap& parameters) override;
    void SendRequest(const QMFacebook::StringMap& parameters) override;
    void GetOutstandingRequests() override;
    void GetRequest(const std::string& requestId) override;
    void DeleteRequest(const std::string& requestId) override;
    void GetDataWithGraphPath(const std::string& path) override;
    void PostWithGraphPath(const std::string& path, const QMFacebook::StringMap& parameters) override;

    void OnSessionStateChanged(const QMFacebook::CQMFBResponseStatus&, QMFacebook::EQMFBSessionState) override {}
    void OnUserInfoReceived(const QMFacebook::CQMFBResponseStatus&, const QMFacebook::StringMap&) override {}
    void OnFriendListReceived(const QMFacebook::CQMFBResponseStatus&, const QMFacebook::FriendList&) override {}
    void OnWallPosted(const QMFacebook::CQMFBResponseStatus&, const std::string&, const std::string&) override {}
    void OnRequestSent(const QMFacebook::CQMFBResponseStatus&, const std::string&, const std::string&) override {}
    void OnOutstandingRequestsReceived(const QMFacebook::CQMFBResponseStatus&,
                                       const std::vector<QMFacebook::CQMFBAppRequest>&) override {}
    void OnRequestReceived(const QMFacebook::CQMFBResponseStatus&, const QMFacebook::CQMFBAppRequest&) override {}
    void OnRequestDeleted(const QMFacebook::CQMFBResponseStatus&) override {}
    void OnGraphDataReceived(const QMFacebook::CQMFBResponseStatus&, const std::string&) override {}
    void OnGraphDataPosted(const QMFacebook::CQMFBResponseStatus&, const std::string&) override {}

private:
    IQMFacebookHandler* handler_ = nullptr;
    int handle_ = 0;
};

}  // namespace QMFramework
