#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/network/data/RefArray.h"
#include "QMFoundation/QMFacebook/CQMFacebook.h"
#include "QMFoundation/QMFacebook/IQMFacebookHandler.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// The game's facade over the social network: log-in and the player's identity (stored in
// the profile), the friend list (fetched once per process, then served from memory), the
// friend search, wall posts and requests. It owns the framework component and is its
// listener.
//
// Every request remembers one pending callback, the latest request winning: a target (kept
// alive until it is replaced or cleared) with a session function (Login, GetUserInfo) or a
// data function taking one object (the friend list or search results as a RefArray of
// FBUser; a RefDictionary with "result" "true" or "false" for wall posts and requests).
//
// Process-wide (`getInstance()`), main thread. The network's session, user, friend and
// graph answers are expected on the main thread; wall-post and request answers may come on
// any thread and are moved to the main thread as tasks.
class FacebookHelper : public QMFramework::IQMFacebookHandler {
 public:
  using Parameters = std::map<std::string, std::string>;
  using SessionCallback = std::function<void(engine::Ref* target)>;
  using DataCallback = std::function<void(engine::Ref* target, engine::Ref* data)>;

  // Wrap member functions of the target's class.
  template <typename T>
  static SessionCallback session(void (T::*method)()) {
    return [method](engine::Ref* target) { (static_cast<T*>(target)->*method)(); };
  }
  template <typename T>
  static DataCallback data(void (T::*method)(engine::Ref*)) {
    return [method](engine::Ref* target, engine::Ref* value) { (static_cast<T*>(target)->*method)(value); };
  }

  static FacebookHelper* getInstance();

  // Opens a session (permission "email"). The session callback runs once the token, id and
  // name are in the profile, or after a failure; without target and callback this is the
  // start-up log-in of a player who had a session. When the network's Java half cannot be
  // reached at all, the callback runs at once, as for any failure.
  void Login(engine::Ref* target = nullptr, SessionCallback callback = nullptr);
  // The framework's session state is one of the open states (or what the check installed
  // with setSessionCheck says: tests of screens without a Java VM).
  bool isLoggedIn();
  void setSessionCheck(std::function<bool()> check) { sessionCheck_ = std::move(check); }
  int GetActiveSessionState();
  std::string GetAccessToken();
  void Logout();
  void PublishInstall();
  void CloseSession();
  void HandleOpenURL(const std::string& url);
  void HandleDidBecomeActive();

  void GetUserInfo(engine::Ref* target, SessionCallback callback);
  // Answers at once from the stored list once it has arrived (asking nothing); otherwise
  // asks the network for the friends with "name", "id", "installed". A failed answer calls
  // back with no list (null).
  void GetFriendList(engine::Ref* target, DataCallback callback);
  // Friends in the stored list who play (0 before it arrives).
  int GetInstalledFriendCount() const;
  // The stored friend list (null before it arrives).
  RefArray* getFriends() const { return friends_.get(); }

  void PostToWall(const Parameters& parameters, engine::Ref* target, DataCallback callback);
  void SendRequest(const Parameters& parameters, engine::Ref* target, DataCallback callback);
  void GetDataWithGraphPath(const std::string& path, engine::Ref* target, DataCallback callback);
  void PostWithGraphPath(const std::string& path, const Parameters& parameters);
  void GetOutstandingRequests();
  void GetRequest(const std::string& requestId);
  void DeleteRequest(const std::string& requestId);

  // The graph path that searches the friends of the player (`playerId`, digits only) whose
  // name contains `text`, case-insensitively. The text enters the query as a string literal
  // with its quote and backslash escaped, and the whole query is URL-encoded, so no name can
  // change what is asked. Empty when the id is not a number.
  static std::string friendSearchPath(const std::string& playerId, const std::string& text);

  // Clears the pending target and session function.
  void resetCallBack();

  void OnSessionStateChanged(const QMFramework::QMFacebook::CQMFBResponseStatus& status,
                             QMFramework::QMFacebook::EQMFBSessionState state) override;
  void OnUserInfoReceived(const QMFramework::QMFacebook::CQMFBResponseStatus& status,
                          const QMFramework::QMFacebook::StringMap& fields) override;
  void OnFriendListReceived(const QMFramework::QMFacebook::CQMFBResponseStatus& status,
                            const QMFramework::QMFacebook::FriendList& friends) override;
  void OnWallPosted(const QMFramework::QMFacebook::CQMFBResponseStatus& status, const std::string& first,
                    const std::string& second) override;
  void OnRequestSent(const QMFramework::QMFacebook::CQMFBResponseStatus& status, const std::string& first,
                     const std::string& second) override;
  void OnOutstandingRequestsReceived(const QMFramework::QMFacebook::CQMFBResponseStatus&,
                                     const std::vector<QMFramework::QMFacebook::CQMFBAppRequest>&) override {}
  void OnRequestReceived(const QMFramework::QMFacebook::CQMFBResponseStatus&,
                         const QMFramework::QMFacebook::CQMFBAppRequest&) override {}
  void OnRequestDeleted(const QMFramework::QMFacebook::CQMFBResponseStatus&) override {}
  void OnGraphDataReceived(const QMFramework::QMFacebook::CQMFBResponseStatus& status,
                           const std::string& data) override;
  void OnGraphDataPosted(const QMFramework::QMFacebook::CQMFBResponseStatus&, const std::string&) override {}

  // Main thread, from the tasks that carry the answers of wall posts and requests.
  void OnWallPostedUiTask(const QMFramework::QMFacebook::CQMFBResponseStatus& status, const std::string& first,
                          const std::string& second);
  void OnRequestSentUiTask(const QMFramework::QMFacebook::CQMFBResponseStatus& status, const std::string& first,
                           const std::string& second);

  // Forgets the friend list and the pending callback (tests, a player who signs out).
  void forgetFriends() { friends_.reset(); }

  virtual ~FacebookHelper();

 private:
  FacebookHelper() = default;
  bool init();
  void callSession();
  void callData(engine::Ref* value);

  std::unique_ptr<QMFramework::CQMFacebook> facebook_;
  std::vector<std::string> permissions_;
  engine::RefPtr<RefArray> friends_;

  std::function<bool()> sessionCheck_;
  engine::RefPtr<engine::Ref> target_;
  SessionCallback sessionFunction_;
  DataCallback dataFunction_;
};
