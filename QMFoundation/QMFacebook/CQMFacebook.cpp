/*
 * Forwards social-network operations to CQMFBCpp2Java, adding the number that lets an answer find
 * its listener. That number, handle_, is read at the moment of the call, so a listener has to be
 * registered before a request whose answer matters. Log-out, install publishing, the session state
 * and the access token go without it, and the last two are returned straight to the caller.
 */
#include "QMFoundation/QMFacebook/CQMFacebook.h"

#include "QMFoundation/QMFacebook/CQMFBCpp2Java.h"
#include "QMFoundation/QMFacebook/CQMFBHandlerTable.h"
#include "QMFoundation/QMLogger/QMLog.h"

namespace QMFramework {

// Drops the table entry together with the component, so an answer that arrives later is not
// matched to this registration.
CQMFacebook::~CQMFacebook() { CQMFBHandlerTable::Forget(handle_); }

void CQMFacebook::RegisterFacebookHandler(IQMFacebookHandler* handler) {
    // Results of requests made for the earlier listener find nothing from now on.
    CQMFBHandlerTable::Forget(handle_);
    handler_ = handler;
    // Has to come after the Forget above: handle_ holds one number, and in the reverse order the
    // new registration would be the one dropped.
    handle_ = CQMFBHandlerTable::Register(handler);
}

void CQMFacebook::HandleOpenURL(const std::string&) {}
void CQMFacebook::HandleDidBecomeActive() {}
void CQMFacebook::CloseSession() {}

void CQMFacebook::Login(const QMFacebook::StringList& permissions, bool flag) {
    QMLOG("CQMFacebook", "Login", "%d", handle_);
    CQMFBCpp2Java::Login(handle_, permissions, flag);
}

void CQMFacebook::Logout() { CQMFBCpp2Java::Logout(); }
void CQMFacebook::PublishInstall() { CQMFBCpp2Java::PublishInstall(); }
QMFacebook::EQMFBSessionState CQMFacebook::GetActiveSessionState() { return CQMFBCpp2Java::GetActiveSessionState(); }
std::string CQMFacebook::GetAccessToken() { return CQMFBCpp2Java::GetAccessToken(); }

void CQMFacebook::GetUserInfo(const QMFacebook::StringList& fields) { CQMFBCpp2Java::GetUserInfo(handle_, fields); }
void CQMFacebook::GetFriendList(const QMFacebook::StringList& fields) { CQMFBCpp2Java::GetFriendList(handle_, fields); }
void CQMFacebook::PostToWall(const QMFacebook::StringMap& parameters) { CQMFBCpp2Java::PostToWall(handle_, parameters); }
void CQMFacebook::SendRequest(const QMFacebook::StringMap& parameters) {
    CQMFBCpp2Java::SendRequest(handle_, parameters);
}
void CQMFacebook::GetOutstandingRequests() { CQMFBCpp2Java::GetOutstandingRequests(handle_); }
void CQMFacebook::GetRequest(const std::string& requestId) { CQMFBCpp2Java::GetRequest(handle_, requestId); }
void CQMFacebook::DeleteRequest(const std::string& requestId) { CQMFBCpp2Java::DeleteRequest(handle_, requestId); }
void CQMFacebook::GetDataWithGraphPath(const std::string& path) { CQMFBCpp2Java::GetDataWithGraphPath(handle_, path); }
void CQMFacebook::PostWithGraphPath(const std::string& path, const QMFacebook::StringMap& parameters) {
    CQMFBCpp2Java::PostWithGraphPath(handle_, path, parameters);
}

}  // namespace QMFramework
