#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "Classes/network/data/RefArray.h"

// The rooms of a login answer, in the server's order (an engine array of RoomObj, made
// empty by init). Built by GameServerHelper's login handler on the main thread.
class RoomListObj : public engine::Ref {
 public:
  static engine::RefPtr<RoomListObj> create() { return engine::makeInitialised<RoomListObj>(); }
  virtual bool init() {
    roomList_ = RefArray::create();
    return true;
  }

  RefArray* getRoomList() const { return roomList_.get(); }
  void setRoomList(engine::RefPtr<RefArray> list) { roomList_ = std::move(list); }

 protected:
  RoomListObj() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  engine::RefPtr<RefArray> roomList_;
};
