#pragma once

#include <string>

// What a room tile of the lobby shows and what tapping it does, from the room's status, its
// downloaded flag and the room's "defaultEnabled" switch:
//
//   status                 downloaded  enabled  shows                                tap
//   active / upgradeable   no          any      download button                      download
//   upgradeable            yes         any      upgrade button                       enter
//   active                 yes         yes      stars                                enter
//   active                 yes         no       (tile only)                          -
//   locked                 any         yes      lock button, unlock level            unlock offer
//   locked                 any         no       (tile only)                          -
//
// A disabled room's tile does nothing when tapped whatever its state; its buttons still act
// when visible. Pure, no engine; any thread.
class RoomTileRules {
 public:
  enum class Tap { None, EnterRoom, Download, UnlockOffer };

  struct View {
    bool unlockedTile = false;
    bool lockedTile = false;
    bool downloadButton = false;
    bool upgradeButton = false;
    bool stars = false;
    bool lockButton = false;
    bool unlockLevel = false;  // the picture and the label of the required level
    bool operator==(const View&) const = default;
  };

  static View view(const std::string& status, bool downloaded, bool defaultEnabled);
  static Tap tap(const std::string& status, bool downloaded, bool defaultEnabled);
};
