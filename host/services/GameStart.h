#pragma once

#include <string>

// The one place that decides how the game opens once the host's services run, and what
// it does when the host's surface comes and goes and when the application goes to the
// background and comes back. Today the first scene is room 1, entered the way the loading
// scene leaves for it (the launch counted, the launch's spins reset, the offline queue
// allowed to go to the server).
//
// Called by every host program (the window, the headless runner, the scripted sessions)
// on the main thread, after HostServices::start.
class GameStart {
 public:
  static constexpr int kFirstRoomId = 1;

  // Runs the first scene on the director (it starts at once). False with the reason when
  // the content cannot build it.
  static bool openFirstScene(std::string* error);

  // The renderer's surface-created hook, with the surface size in pixels. The first call
  // launches the game (the first scene); a later one comes after the drawing context was
  // lost and recreated, and only has every texture uploaded again.
  static bool surfaceCreated(int width, int height, std::string* error);

  // The application leaving the screen: the director and the sounds pause, and the
  // profile store is checked and backed up.
  static void enteredBackground();
  // And coming back: the director and the sounds resume, the room-entry time restarts.
  static void willEnterForeground();
};
