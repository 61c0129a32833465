/*
 * Puts an unlock offer on the running scene and fills in its subtitle when the catalogue answers.
 * showOffer() sets the room before asking for products, because productArrived() reads the
 * required level from it. Buying hides the popup first, then tracks and starts the purchase.
 */
#include "Classes/popups/GameRoomUnlockPopupLayer.h"

#include <cstdio>

#include "Classes/popups/PopupResources.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/store/InAppStore.h"
#include "Classes/store/ShopItemObj.h"
#include "Classes/tracking/TrackingHelper.h"
#include "libs/GameUtils/include/ResourceType.h"

engine::RefPtr<GameRoomUnlockPopupLayer> GameRoomUnlockPopupLayer::create() {
  return engine::makeInitialised<GameRoomUnlockPopupLayer>();
}

bool GameRoomUnlockPopupLayer::init() {
  if (!GameRoomOfferPopupLayer::init()) return false;
  subTitle_ = PopupResources::label("textGameRoomUnlockSubTitle");
  addChild(subTitle_, 2);
  return true;
}

GameRoomUnlockPopupLayer* GameRoomUnlockPopupLayer::showOffer(const engine::ValueMap& room) {
  KVScene* scene = KVScene::getRunningKVScene();
  if (scene == nullptr) return nullptr;
  engine::RefPtr<GameRoomUnlockPopupLayer> popup = create();
  if (!popup) return nullptr;
  scene->addOverlay(popup.get());
  popup->setRoomInfo(room);
  popup->requestProducts();
  // The answer may come during requestProducts() and remove the popup when there is no product.
  // Only a popup that still has a parent is returned, since the local reference ends here and the
  // caller gets a plain pointer.
  return popup->getParent() != nullptr ? popup.get() : nullptr;
}

void GameRoomUnlockPopupLayer::productArrived(ShopItemObj* product) {
  const int level = GameUtils::ResourceType::intOf(&getRoomInfo(), "levelRequired");
  subTitle_->setString(PopupResources::formatted(PopupResources::message("textGameUnlockSubTitle"),
                                                 GameUtils::SafeFormat::pack(level, product->getPriceString())));
}

void GameRoomUnlockPopupLayer::purchase(ShopItemObj* product) {
  hide(true);
  if (product != nullptr) {
    char label[32];
    // Room 7 gives "room-7".
    std::snprintf(label, sizeof label, "room-%d", getRoomId());
    TrackingHelper::getInstance()->track("ecommerce", "purchase-unlock-room", label);
    InAppStore::getInstance()->buyProduct(product->getAppleProductId().c_str());
  }
  // Tracked even when there was no product to buy.
  TrackingHelper::getInstance()->track("Lobby pop button", "Purchase room");
}
