#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "Classes/network/data/ObjectProperty.h"

// Whether a gift may be sent to one friend now. Built by the gift-permission handler.
class AllowGiftSendObj : public engine::Ref {
 public:
  static engine::RefPtr<AllowGiftSendObj> create() { return engine::makeInitialised<AllowGiftSendObj>(); }
  virtual bool init() { return true; }

  LUMORA_OBJ_PROPERTY(bool, IsAllow, false)

 protected:
  AllowGiftSendObj() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);
};
