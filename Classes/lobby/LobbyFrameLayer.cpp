/*
 * Stacks the background at order 0 under the room pages at order 1, handing the parameters on
 * unchanged; if the room frame can't be created, init fails as well.
 */
#include "Classes/lobby/LobbyFrameLayer.h"

#include "Classes/lobby/GameRoomFrameLayer.h"
#include "Classes/popups/PopupResources.h"

engine::RefPtr<LobbyFrameLayer> LobbyFrameLayer::create(const engine::ValueMap& parameters) {
  return engine::makeInitialised<LobbyFrameLayer>(parameters);
}

bool LobbyFrameLayer::init(const engine::ValueMap& parameters) {
  if (!engine::Layer::init()) return false;
  setName("lobbyFrame");
  addChild(PopupResources::sprite("lobbyBg"), 0);
  rooms_ = GameRoomFrameLayer::create(parameters);
  if (!rooms_) return false;
  addChild(rooms_, 1);
  return true;
}
