#pragma once

// The game's facade over the social network: session, identity, friends, wall posts.
//
// Process-wide (`getInstance()`), main thread. For now it only answers whether a session
// is open, and none ever is until the social-network bridge is in place.
class FacebookHelper {
 public:
  static FacebookHelper* getInstance();

  bool isLoggedIn() const { return false; }

 private:
  FacebookHelper() = default;
};
