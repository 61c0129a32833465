#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "Classes/network/data/ObjectProperty.h"

// One slot room as the server announces it in the login answer: status, limits,
// promotion period, progress and its content package. Built by GameServerHelper's login
// handler on the main thread; units already divided (coins, experience).
class RoomObj : public engine::Ref {
 public:
  static engine::RefPtr<RoomObj> create() { return engine::makeInitialised<RoomObj>(); }
  virtual bool init() { return true; }

  LUMORA_OBJ_PROPERTY(int, RoomId, 0)
  LUMORA_OBJ_PROPERTY(std::string, Status, {})
  LUMORA_OBJ_PROPERTY(int, MinVersion, 0)
  LUMORA_OBJ_PROPERTY(double, MinCoinsLimit, 0.0)
  LUMORA_OBJ_PROPERTY(int, MinLevelLimit, 0)
  LUMORA_OBJ_PROPERTY(int, KeyAmount, 0)
  LUMORA_OBJ_PROPERTY(int, PromotionStart, 0)
  LUMORA_OBJ_PROPERTY(int, PromotionEnd, 0)
  LUMORA_OBJ_PROPERTY(double, Experience, 0.0)
  LUMORA_OBJ_PROPERTY(std::string, DownloadLink, {})
  LUMORA_OBJ_PROPERTY(float, DownloadLinkBytes, 0.0f)
  LUMORA_OBJ_PROPERTY(int, Version, 0)
  LUMORA_OBJ_PROPERTY(int, Level, 0)

 protected:
  RoomObj() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);
};
