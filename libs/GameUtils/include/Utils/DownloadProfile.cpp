/*
 * Supplies the user agent and the install record that downloads need, each through a replaceable
 * function with a UserData default. Setters and callers share two function-local statics guarded
 * by one mutex; a caller copies the stored function under the lock and falls back to the default
 * when the copy is empty.
 */
#include "libs/GameUtils/include/Utils/DownloadProfile.h"

#include <mutex>

#include "Classes/model/data/UserData.h"

namespace GameUtils {

namespace {

std::mutex& hooksMutex() {
  static std::mutex m;
  return m;
}

DownloadProfile::UserAgentSource& userAgentSource() {
  static DownloadProfile::UserAgentSource source;
  return source;
}

DownloadProfile::RoomInstalled& roomInstalledHook() {
  static DownloadProfile::RoomInstalled hook;
  return hook;
}

std::string defaultUserAgent() { return UserData::getInstance()->getUserAgent(); }

void defaultRoomInstalled(int roomId) {
  UserData* profile = UserData::getInstance();
  profile->setRoomDownloaded(roomId, true);
  profile->setRoomVersion(roomId, profile->getRoomLatestVersion(roomId));
}

}  // namespace

std::string DownloadProfile::userAgent() {
  UserAgentSource source;
  {
    // Only the copy is made under the lock. The function runs after it is released, so it may call
    // the setters without deadlocking on this non-recursive mutex.
    std::lock_guard<std::mutex> lock(hooksMutex());
    source = userAgentSource();
  }
  return source ? source() : defaultUserAgent();
}

void DownloadProfile::roomInstalled(int roomId) {
  RoomInstalled hook;
  {
    std::lock_guard<std::mutex> lock(hooksMutex());
    hook = roomInstalledHook();
  }
  if (hook) {
    hook(roomId);
  } else {
    defaultRoomInstalled(roomId);
  }
}

void DownloadProfile::setUserAgentSource(UserAgentSource source) {
  std::lock_guard<std::mutex> lock(hooksMutex());
  userAgentSource() = std::move(source);
}

void DownloadProfile::setRoomInstalled(RoomInstalled hook) {
  std::lock_guard<std::mutex> lock(hooksMutex());
  roomInstalledHook() = std::move(hook);
}

}  // namespace GameUtils
