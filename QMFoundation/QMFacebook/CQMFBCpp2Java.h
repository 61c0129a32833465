#pragma once

#include <string>

#include "QMFoundation/QMFacebook/EQMFBSessionState.h"
#include "QMFoundation/QMFacebook/QMFBTypes.h"

namespace QMFramework {

// The calls down to the Java half's social network: one static method of
// "org/qmframework/qmfacebook/QMFBCpp2Java" each. Lists and maps are handed over as new
// java.util.ArrayList / java.util.HashMap objects (entries in order, one add or put each);
// every local reference made for a call is deleted before it returns. A method that cannot
// be found is not called: no result will come, GetActiveSessionState answers -1 and
// GetAccessToken an empty text. Static only; any thread (a worker thread is detached from
// the VM afterwards).
class CQMFBCpp2Java {
public:
    static constexpr const char* kClassPath = "org/qmframework/qmfacebook/QMFBCpp2Java";

    CQMFBCpp2Java() = delete;

    static void Login(int callback, const QMFacebook::StringList& permissions, bool flag);
    static void Logout();
    static void PublishInstall();
    static QMFacebook::EQMFBSessionState GetActiveSessionState();
    static std::string GetAccessToken();
    static void GetUserInfo(int callback, const QMFacebook::StringList& fields);
    static void GetFriendList(int callback, const QMFacebook::StringList& fields);
    static void PostToWall(int callback, const QMFacebook::StringMap& parameters);
    static void SendRequest(int callback, const QMFacebook::StringMap& parameters);
    static void GetOutstandingRequests(int callback);
    static void GetRequest(int callback, const std::string& requestId);
    static void DeleteRequest(int callback, const std::string& requestId);
    static void GetDataWithGraphPath(int callback, const std::string& path);
    static void PostWithGraphPath(int callback, const std::string& path, const QMFacebook::StringMap& parameters);
};

}  // namespace QMFramework
