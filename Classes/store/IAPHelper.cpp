#include "Classes/store/IAPHelper.h"

#include "Classes/network/GameServerHelper.h"

IAPHelper* IAPHelper::getInstance() {
  // Kept for the process; it is the target of its own catalogue requests.
  static IAPHelper* instance = new IAPHelper();
  return instance;
}

void IAPHelper::init() {
  products_ = nullptr;
  cancelProductListCallback();
}

void IAPHelper::getProductList(engine::Ref* target, Callback callback, bool refresh) {
  target_ = target;
  callback_ = std::move(callback);
  if (!products_) {
    requestCatalogue();
    return;
  }
  if (!refresh) {
    if (callback_) callback_(target_.get(), products_.get());
    return;
  }
  engine::RefPtr<engine::Ref> listener = target_;
  Callback call = std::move(callback_);
  cancelProductListCallback();
  if (call) call(listener.get(), products_.get());
  requestCatalogue();
}

void IAPHelper::cancelProductListCallback() {
  target_ = nullptr;
  callback_ = nullptr;
}

void IAPHelper::getProductListCallback(engine::Ref* products) {
  if (auto* list = dynamic_cast<RefArray*>(products)) products_ = list;
  if (!callback_) return;
  engine::RefPtr<engine::Ref> listener = target_;
  Callback call = callback_;
  call(listener.get(), products_.get());
}

int IAPHelper::getProductCountWithType(const std::string& type) const {
  int n = 0;
  if (!products_) return 0;
  for (std::size_t i = 0; i < products_->count(); ++i) {
    const ShopItemObj* item = products_->at<ShopItemObj>(i);
    if (item != nullptr && item->getItemType() == type) ++n;
  }
  return n;
}

ShopItemObj* IAPHelper::getProductAtIdxWithType(int i, const std::string& type) const {
  if (!products_ || i < 0) return nullptr;
  int seen = 0;
  for (std::size_t k = 0; k < products_->count(); ++k) {
    ShopItemObj* item = products_->at<ShopItemObj>(k);
    if (item == nullptr || item->getItemType() != type) continue;
    if (seen++ == i) return item;
  }
  return nullptr;
}

void IAPHelper::requestCatalogue() {
  GameServerHelper::getInstance()->getItemList("IN_APP_PURCHASE", this, [](engine::Ref* target, engine::Ref* products) {
    static_cast<IAPHelper*>(target)->getProductListCallback(products);
  });
}
