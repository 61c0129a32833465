#pragma once

#include <string>

// The one place that decides how the game opens once the host's services run: what the
// launch does before the first scene, and which scene that is. Today the first scene is
// room 1, entered the way the loading scene leaves for it (the launch counted, the
// launch's spins reset, the offline queue allowed to go to the server).
//
// Called by every host program (the window, the headless runner, the scripted sessions)
// on the main thread, after HostServices::start.
class GameStart {
 public:
  static constexpr int kFirstRoomId = 1;

  // Runs the first scene on the director (it starts at once). False with the reason when
  // the content cannot build it.
  static bool openFirstScene(std::string* error);
};
