#pragma once

// Implemented by scenes that show server data: the game-server client looks for it on the
// running scene after a social-network connect has replaced the profile (the lobby refreshes
// its room menus, a slot room its upgrade progress) and when the number of waiting gifts is
// known (the lobby shows it). Main thread.
class GameServerSceneListener {
 public:
  virtual ~GameServerSceneListener() = default;
  virtual void refreshAfterServerSync() {}
  virtual void setReceiveNotice(int count) { (void)count; }
};
