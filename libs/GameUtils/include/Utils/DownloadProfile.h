#pragma once

#include <functional>
#include <string>

namespace GameUtils {

// The two points where a package download meets the player profile: the user agent sent
// with the request, and the record that a room's package is installed (room marked
// downloaded, installed version = newest announced version).
//
// Process-wide and static. Both are called on the main thread only: the user agent when a
// FileDownloader is created, the install record when the pool hands out a downloader
// whose package was unpacked (see FileDownloader::finishInstall). By default they go to
// the profile (UserData); tests and tools may replace them, and an empty function restores
// the default.
class DownloadProfile {
 public:
  using UserAgentSource = std::function<std::string()>;
  using RoomInstalled = std::function<void(int roomId)>;

  static std::string userAgent();
  static void roomInstalled(int roomId);

  static void setUserAgentSource(UserAgentSource source);
  static void setRoomInstalled(RoomInstalled hook);
};

}  // namespace GameUtils
