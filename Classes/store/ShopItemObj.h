#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "Classes/network/data/ObjectProperty.h"
#include "Classes/network/data/ProductItemObj.h"
#include "Classes/network/data/RefArray.h"

// One product of the catalogue: the server's product, what it grants and its price as the
// billing service will show it. Filled from the server's item list by GameServerHelper's
// product-list handler, later given the store's localized price; main thread.
class ShopItemObj : public engine::Ref {
 public:
  static engine::RefPtr<ShopItemObj> create() { return engine::makeInitialised<ShopItemObj>(); }
  virtual bool init() {
    productContent_ = RefArray::create();
    bonusProduct_ = RefArray::create();
    return true;
  }

  LUMORA_OBJ_PROPERTY(int, ProductId, 0)
  LUMORA_OBJ_PROPERTY(std::string, Description, {})
  LUMORA_OBJ_PROPERTY(std::string, Currency, {})
  LUMORA_OBJ_PROPERTY(int, Price, 0)
  LUMORA_OBJ_PROPERTY(float, PriceInUs, 0.0f)
  LUMORA_OBJ_PROPERTY(std::string, Status, {})

 public:
  // Engine arrays of ProductItemObj.
  RefArray* getProductContent() const { return productContent_.get(); }
  void setProductContent(engine::RefPtr<RefArray> items) { productContent_ = std::move(items); }
  RefArray* getBonusProduct() const { return bonusProduct_.get(); }
  void setBonusProduct(engine::RefPtr<RefArray> items) { bonusProduct_ = std::move(items); }

  LUMORA_OBJ_PROPERTY(std::string, AppleProductId, {})
  LUMORA_OBJ_PROPERTY(std::string, PriceString, {})
  LUMORA_OBJ_PROPERTY(std::string, ItemType, {})
  LUMORA_OBJ_PROPERTY(int, DefaultChoice, 0)
  LUMORA_OBJ_PROPERTY(bool, IsPromote, false)

 public:
  // Amount of content item i; 0 when there is no such item.
  int getItemAmount(std::size_t i) const { return amountAt(productContent_.get(), i); }
  // Amount of bonus item i; 0 when there are no bonus items.
  int getBonusItemAmount(std::size_t i) const { return amountAt(bonusProduct_.get(), i); }

 protected:
  ShopItemObj() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  static int amountAt(const RefArray* items, std::size_t i) {
    const ProductItemObj* item = items ? items->at<ProductItemObj>(i) : nullptr;
    return item ? item->getAmount() : 0;
  }

  engine::RefPtr<RefArray> productContent_;
  engine::RefPtr<RefArray> bonusProduct_;
};
