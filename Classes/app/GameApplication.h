#pragma once

#include <memory>

#include "engine/platform/Application.h"

// The game's application: its launch sets up the resource folder, the landscape design
// area and scale from the game configuration, runs the loading scene, reopens a stored
// social-network session and starts the main-thread task dispatcher. Going to the
// background pauses the game and backs up the profile store; coming back resumes it and
// restarts the room-entry clock.
//
// Created once per process by the first surfaceCreated(), which runs it; main thread.
class GameApplication : public engine::Application {
 public:
  GameApplication() = default;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // The drawing surface exists (width and height in pixels). The first call creates the
  // application and runs it; later calls (the surface was lost and made again) only bring
  // the drawing back. True once the game runs.
  static bool surfaceCreated(int width, int height);
  // The application made by surfaceCreated, or null.
  static GameApplication* get();
  // Drops the application (tests and hosts that start again).
  static void destroy();
};
