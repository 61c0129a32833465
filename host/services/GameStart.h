#pragma once

#include <functional>
#include <string>

class GameScene;

// The one place that decides how the game opens once the host's services run, and what it
// does when the host's surface comes and goes and when the application goes to the
// background and comes back. The application (GameApplication) is launched as the drawing
// surface first comes up, so the game opens on the loading scene, which signs in, downloads
// what changed and opens the lobby; the headless runner then walks from the lobby into a
// room the way a player does.
//
// Called by every host program (the window, the headless runner, the scripted sessions)
// on the main thread, after HostServices::start.
class GameStart {
 public:
  static constexpr int kFirstRoomId = 1;
  // The drawing surface of the hosts without a window (pixels): the design area at twice
  // its size.
  static constexpr int kSurfaceWidth = 960;
  static constexpr int kSurfaceHeight = 640;
  // Game time the way from the launch into a room may take (the server time-out is 15 s).
  static constexpr float kEnterRoomSeconds = 120.0f;

  // Launches the application on a surface of kSurfaceWidth x kSurfaceHeight: the loading
  // scene runs on the director. False with the reason when the content cannot build it.
  static bool openFirstScene(std::string* error);

  // The renderer's surface-created hook, with the surface size in pixels. The first call
  // launches the game; a later one comes after the drawing context was lost and recreated,
  // and only has every texture uploaded again.
  static bool surfaceCreated(int width, int height, std::string* error);

  // The application leaving the screen (touches cancelled, then the application's own
  // step: the director and the sounds pause, the profile store is backed up), and coming
  // back (the director and the sounds resume, the room-entry time restarts).
  static void enteredBackground();
  static void willEnterForeground();

  // True while the loading scene runs: it waits for the game server and the package
  // downloads, so game time may then run no faster than the wall clock (the server's
  // 15-second time-out is 15 real seconds).
  static bool isWaitingForServer();

  using Frame = std::function<void()>;
  using Say = std::function<void(const std::string&)>;
  // Plays frames until room `roomId` is on screen: past the loading scene (answering the
  // no-connection popup with its OK), in the lobby (closing its offers), tapping the room's
  // tile. `say` hears each scene change ("lobby, page 1 of 2", "room 1"). Null, with the
  // reason, when the room was not reached in kEnterRoomSeconds of game time.
  static GameScene* enterRoom(int roomId, const Frame& frame, const Say& say, std::string* error);
  // Leaves the room by its cash-out and plays frames until the lobby is back; false with
  // the reason when it does not come.
  static bool returnToLobby(GameScene* room, const Frame& frame, const Say& say, std::string* error);
};
