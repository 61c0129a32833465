#pragma once

// One field of a server data object with its getter and setter:
// `LUMORA_OBJ_PROPERTY(int, RoomId, 0)` gives getRoomId() / setRoomId(int) over a member
// that starts at 0. Keeps the many small data objects short and alike.
#define LUMORA_OBJ_PROPERTY(Type, Name, Initial)            \
 public:                                                    \
  const Type& get##Name() const { return m##Name##_; }      \
  void set##Name(const Type& value) { m##Name##_ = value; } \
                                                            \
 private:                                                   \
  Type m##Name##_ = Initial;
