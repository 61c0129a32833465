/*
 * Drives the game from the first drawing surface to a room and back by the same taps a player
 * makes. The type of the director's running scene is the state these functions go by: loading,
 * lobby or game room. enterRoom() looks at that scene and the front popup before each frame, taps
 * at most one thing, then lets the host's callback play the frame. surfaceCreated() has to succeed
 * first, since it launches the application.
 */
#include "host/services/GameStart.h"

#include "Classes/app/GameApplication.h"
#include "Classes/layers/OverlayLayer.h"
#include "Classes/lobby/GameRoomFrameLayer.h"
#include "Classes/lobby/GameRoomMenu.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/GameScene.h"
#include "Classes/scenes/LoadingScene.h"
#include "Classes/scenes/LobbyScene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchInjector.h"
#include "host/services/PopupPilot.h"

namespace {

engine::Scene* running() { return engine::Director::getInstance().getRunningScene(); }

// What a player taps on the popup in front on the way to a room: the no-connection OK
// (it opens the lobby), else whatever closes a notice or an offer.
engine::Node* answer(OverlayLayer* popup) {
  // The no-connection popup is handled here because PopupPilot gives no action button for it.
  // Other popups go through PopupPilot, with treasure box 1 as the pick.
  auto* system = dynamic_cast<SystemPopupLayer*>(popup);
  if (system != nullptr && system->getId() == SystemPopupLayer::kNoConnection) return system->getActionButton();
  return PopupPilot::buttonToTap(popup, 1);
}

// The pager's selection counts from zero, so selection 0 with two items reads "lobby, page 1 of
// 2".
std::string lobbyLine(LobbyScene* lobby) {
  return "lobby, page " + std::to_string(lobby->getRoomFrame()->getScrollViewCurrentSelection() + 1) + " of " +
         std::to_string(lobby->getRoomFrame()->getPager()->getItemCount());
}

}  // namespace

bool GameStart::openFirstScene(std::string* error) { return surfaceCreated(kSurfaceWidth, kSurfaceHeight, error); }

bool GameStart::surfaceCreated(int width, int height, std::string* error) {
  engine::Director& director = engine::Director::getInstance();
  GameApplication* app = GameApplication::get();
  // isLaunched() tells a recreated surface from the first one. With a renderer other than
  // SdlRenderer the cast is null and no textures are invalidated.
  if (app != nullptr && app->isLaunched()) {
    // The drawing context was made again: every texture goes up once more.
    if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(director.getRenderer())) sdl->invalidateTextures();
    return GameApplication::surfaceCreated(width, height);
  }
  if (width <= 0 || height <= 0) {
    if (error) *error = "the surface has no size";
    return false;
  }
  if (!GameApplication::surfaceCreated(width, height)) {
    if (error) *error = "the loading scene could not be built from the content";
    return false;
  }
  // A tick of zero length runs the director once without passing any game time.
  director.tick(0.0f);
  return true;
}

void GameStart::enteredBackground() {
  // Touches are cancelled even when no application exists yet; only the application's own step is
  // skipped then.
  engine::Director::getInstance().getTouchDispatcher()->cancelAllTouches();
  if (GameApplication* app = GameApplication::get()) app->applicationDidEnterBackground();
}

void GameStart::willEnterForeground() {
  if (GameApplication* app = GameApplication::get()) app->applicationWillEnterForeground();
}

bool GameStart::isWaitingForServer() { return dynamic_cast<LoadingScene*>(running()) != nullptr; }

// Both callbacks must be set, because calling an empty std::function throws. The limit is a count
// of frames, 120 s * 60 = 7200, so it equals the stated game time only when the callback plays
// frames of 1/60 s.
GameScene* GameStart::enterRoom(int roomId, const Frame& frame, const Say& say, std::string* error) {
  engine::TouchInjector touch;
  engine::Scene* seen = nullptr;
  const int frames = static_cast<int>(kEnterRoomSeconds * 60.0f);
  for (int i = 0; i < frames; ++i) {
    engine::Scene* scene = running();
    // Scenes are compared by pointer, so each change is reported once and not on every frame. A
    // room with another id does not end the walk.
    if (scene != seen) {
      seen = scene;
      if (dynamic_cast<LoadingScene*>(scene)) say("loading scene");
      if (auto* lobby = dynamic_cast<LobbyScene*>(scene)) say(lobbyLine(lobby));
      if (auto* room = dynamic_cast<GameScene*>(scene); room && room->getGameRoomId() == roomId) {
        say("room " + std::to_string(roomId));
        return room;
      }
    }
    // A popup comes before the tile: while one is in front, no room is tapped. If it has no button
    // to tap, frames simply go on until it closes or the limit is reached.
    if (OverlayLayer* popup = OverlayLayer::getFrontPopup()) {
      if (engine::Node* button = answer(popup)) {
        say("popup " + PopupPilot::describe(popup) + " answered");
        touch.tapNode(button);
      }
    } else if (auto* lobby = dynamic_cast<LobbyScene*>(scene)) {
      GameRoomMenu* tile = lobby->getGameRoomMenu(roomId);
      if (tile == nullptr) {
        if (error) *error = "the lobby has no room " + std::to_string(roomId);
        return nullptr;
      }
      // The tap goes to whichever face of the tile is showing; the locked one is taken when the
      // unlocked one is hidden.
      touch.tapNode(tile->getUnlockedTile()->isVisible() ? static_cast<engine::Node*>(tile->getUnlockedTile())
                                                         : static_cast<engine::Node*>(tile->getLockedTile()));
    }
    frame();
  }
  if (error) *error = "room " + std::to_string(roomId) + " was not reached from the lobby";
  return nullptr;
}

bool GameStart::returnToLobby(GameScene* room, const Frame& frame, const Say& say, std::string* error) {
  room->cashOut();
  // 600 frames are ten seconds of game time at 60 frames a second.
  for (int i = 0; i < 600; ++i) {
    frame();
    if (auto* lobby = dynamic_cast<LobbyScene*>(running())) {
      say("back to the " + lobbyLine(lobby));
      return true;
    }
  }
  if (error) *error = "the lobby did not come back after the cash-out";
  return false;
}
