#pragma once

#include <map>
#include <string>
#include <vector>

namespace QMFramework::QMFacebook {

// The shapes that travel through the social-network bridge: field and permission lists,
// request parameters (kept in key order), a user's fields and one friend.
using StringList = std::vector<std::string>;
using StringMap = std::map<std::string, std::string>;
using FriendList = std::vector<StringMap>;

}  // namespace QMFramework::QMFacebook
