#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/scene/Layer.h"

class GameRoomFrameLayer;

// The lobby's main frame: its background and the pages of room tiles.
// Created by the lobby with its parameters ("lobbySelection"); main thread.
class LobbyFrameLayer : public engine::Layer {
 public:
  static engine::RefPtr<LobbyFrameLayer> create(const engine::ValueMap& parameters);
  virtual bool init(const engine::ValueMap& parameters);

  GameRoomFrameLayer* getGameRoomFrameLayer() const { return rooms_.get(); }

 protected:
  LobbyFrameLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  engine::RefPtr<GameRoomFrameLayer> rooms_;
};
