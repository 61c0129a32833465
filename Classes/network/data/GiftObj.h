#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "Classes/network/data/ObjectProperty.h"

// One gift waiting for the player: who sent it, its id, the coins it grants and the
// product type. Built by GameServerHelper's gift-list handler on the main thread.
class GiftObj : public engine::Ref {
 public:
  static engine::RefPtr<GiftObj> create() { return engine::makeInitialised<GiftObj>(); }
  virtual bool init() { return true; }

  LUMORA_OBJ_PROPERTY(std::string, SenderFacebookId, {})
  LUMORA_OBJ_PROPERTY(std::string, SenderName, {})
  LUMORA_OBJ_PROPERTY(int, GiftId, 0)
  LUMORA_OBJ_PROPERTY(int, Amount, 0)
  LUMORA_OBJ_PROPERTY(std::string, Type, {})

 protected:
  GiftObj() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);
};
