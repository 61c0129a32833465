#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "Classes/network/data/ObjectProperty.h"

// One grant of a product: the item id (1 coins, 3 room upgrade, 4 room unlock) and its
// amount as the server sent it (coins in hundredths). Built by the product-list handler.
class ProductItemObj : public engine::Ref {
 public:
  static engine::RefPtr<ProductItemObj> create() { return engine::makeInitialised<ProductItemObj>(); }
  virtual bool init() { return true; }

  LUMORA_OBJ_PROPERTY(int, ItemId, 0)
  LUMORA_OBJ_PROPERTY(int, Amount, 0)

 protected:
  ProductItemObj() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);
};
