#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "QMFoundation/QMFacebook/CQMFBResponseStatus.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

// The game's facade over the social network: session, identity, friends, wall posts.
//
// Process-wide (`getInstance()`), main thread. For now it only answers whether a session
// is open, and none ever is until the social-network bridge is in place.
class FacebookHelper {
 public:
  static FacebookHelper* getInstance();

  bool isLoggedIn() const { return false; }
  // Opens a session; `callback` runs on the target when the attempt ends, whatever its
  // outcome (callers check isLoggedIn() and the profile's id and token). Without the
  // social-network bridge no session can open and it runs at once.
  void Login(engine::Ref* target, std::function<void(engine::Ref* target)> callback);
  // Posts to the player's wall; `done` gets whether it was posted. Without a session
  // nothing is posted and `done` runs at once with false.
  void PostToWall(const std::map<std::string, std::string>& parameters, std::function<void(bool)> done);
  // Asks for the player's friends; `done` gets, per friend, whether they installed the game.
  // Without a session nothing is asked and `done` is not called.
  void getFriendList(std::function<void(const std::vector<bool>&)> done);

  // The pending data callback (the latest request wins); the answers of wall posts and
  // sent requests are given to it as a dictionary.
  using DataCallback = std::function<void(const engine::ValueMap&)>;
  void setDataCallback(DataCallback callback) { dataCallback_ = std::move(callback); }

  // Main thread, from the tasks that carry the social network's answers: "result" is
  // "true" for a successful wall post, and for a request whose first string is "send".
  void OnWallPostedUiTask(const QMFramework::QMFacebook::CQMFBResponseStatus& status, const std::string& first,
                          const std::string& second);
  void OnRequestSentUiTask(const QMFramework::QMFacebook::CQMFBResponseStatus& status, const std::string& first,
                           const std::string& second);

 private:
  FacebookHelper() = default;

  DataCallback dataCallback_;
};
