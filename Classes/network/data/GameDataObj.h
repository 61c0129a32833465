#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "Classes/network/data/ObjectProperty.h"
#include "Classes/network/data/RoomListObj.h"

// The login result handed to the loading scene: the forced-update version, the common
// package's link and versions, and the room list (none when the answer had no rooms).
// A failed login gives the object as init leaves it. Built by GameServerHelper's login
// handler on the main thread.
class GameDataObj : public engine::Ref {
 public:
  static engine::RefPtr<GameDataObj> create() { return engine::makeInitialised<GameDataObj>(); }
  virtual bool init() { return true; }

  LUMORA_OBJ_PROPERTY(std::string, ForceUpdate, {})
  LUMORA_OBJ_PROPERTY(std::string, DownloadLink, {})
  LUMORA_OBJ_PROPERTY(int, MinVersion, 0)
  LUMORA_OBJ_PROPERTY(int, Version, 0)

 public:
  RoomListObj* getRoomListObj() const { return roomListObj_.get(); }
  void setRoomListObj(engine::RefPtr<RoomListObj> list) { roomListObj_ = std::move(list); }

 protected:
  GameDataObj() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  engine::RefPtr<RoomListObj> roomListObj_;
};
