/*
 * Runs the shared course of a room offer: init() builds the parts from names the subclass
 * supplies, setRoomInfo() sets the room, and requestProducts() starts the wait that
 * productListCallback() ends. The waiting_ flag ties these together, so that an answer is handled
 * once and only while the offer still wants it.
 */
#include "Classes/popups/GameRoomOfferPopupLayer.h"

#include "Classes/popups/PopupResources.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/store/IAPHelper.h"
#include "Classes/store/ShopItemObj.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/ResourceType.h"

bool GameRoomOfferPopupLayer::init() {
  if (!OverlayLayer::init()) return false;
  addChild(PopupResources::sprite(backgroundName()));
  menu_ = PopupResources::overlayMenu();
  buy_ = PopupResources::button(buyButtonName(), [this](engine::Ref*) { buyTapped(); });
  close_ = PopupResources::button(closeButtonName(), [this](engine::Ref*) { closeTapped(); });
  if (!menu_ || !buy_ || !close_) return false;
  menu_->addItem(buy_);
  menu_->addItem(close_);
  // Above the room picture, which setRoomInfo() adds at 1.
  addChild(menu_, 10);
  return true;
}

void GameRoomOfferPopupLayer::setRoomInfo(const engine::ValueMap& room) {
  room_ = room;
  // A second call replaces the old picture instead of stacking another on it.
  if (picture_) removeChild(picture_.get(), true);
  picture_ = PopupResources::sprite(GameUtils::ResourceType::stringOf(&room_, "imgKey"));
  addChild(picture_, 1);
}

int GameRoomOfferPopupLayer::getRoomId() const { return GameUtils::ResourceType::intOf(&room_, "gameRoomId"); }

void GameRoomOfferPopupLayer::requestProducts() {
  // Set before the request, so an answer delivered during the call itself is still accepted.
  waiting_ = true;
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->showLoading();
  IAPHelper::getInstance()->getProductList(this,
                                           [](engine::Ref* target, engine::Ref* products) {
                                             static_cast<GameRoomOfferPopupLayer*>(target)->productListCallback(products);
                                           },
                                           true);
}

void GameRoomOfferPopupLayer::productListCallback(engine::Ref*) {
  // Drops a repeated answer, or one that comes after closeTapped().
  if (!waiting_) return;
  waiting_ = false;
  // Removal from the parent may drop the last other reference; this one keeps the object valid
  // until the method returns.
  engine::RefPtr<GameRoomOfferPopupLayer> keep(this);
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->hideLoading();
  ShopItemObj* product = getProduct();
  if (product == nullptr) {
    // Nothing to sell: the offer is not shown.
    removeFromParent(true);
    return;
  }
  productArrived(product);
  show();
}

ShopItemObj* GameRoomOfferPopupLayer::getProduct() const {
  return IAPHelper::getInstance()->getProductAtIdxWithType(0, getProductType());
}

void GameRoomOfferPopupLayer::buyTapped() {
  // Keeps the popup alive while purchase() hides it and goes on using its members.
  engine::RefPtr<GameRoomOfferPopupLayer> keep(this);
  purchase(getProduct());
}

void GameRoomOfferPopupLayer::closeTapped() {
  engine::RefPtr<GameRoomOfferPopupLayer> keep(this);
  // The request was made with this popup as its target, so it is withdrawn before the popup goes
  // away.
  if (waiting_) IAPHelper::getInstance()->cancelProductListCallback();
  waiting_ = false;
  hide(true);
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->resumeAutoSpin();
}
