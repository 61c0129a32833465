/*
 * Carries a purchase from the tap to the grant. buyProduct() notes the product and hands it to the
 * billing bridge, which answers through the iapCallback methods; each outcome ends in afterBuy().
 * Grants do not use the product noted there: creditAcceptedPurchases() walks the ledger and passes
 * each entry's own product and room to provideContent(). That lets a purchase finished in a later
 * session be credited the same way, once IAPHelper has a catalogue.
 */
#include "Classes/store/InAppStore.h"

#include <cstdio>

#include "Classes/achievement/AchievementHelper.h"
#include "Classes/model/data/ProfileTransaction.h"
#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/network/data/ProductItemObj.h"
#include "Classes/platform/AlertHelper.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/store/DynamicCoinShop.h"
#include "Classes/store/IAPHelper.h"
#include "Classes/store/ShopItemObj.h"
#include "Classes/store/billing/CommonIAPHelper.h"
#include "Classes/store/billing/PurchaseLedger.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/platform/Console.h"
#include "libs/GameUtils/include/GameSave.h"

namespace {

// Compared with the item id of a product's first content entry in provideContent().
constexpr int kItemCoins = 1;
constexpr int kItemRoomUpgrade = 3;
constexpr int kItemRoomUnlock = 4;
constexpr const char* kActive = "ROOM__ACTIVE";

bool isCoinProduct(const ShopItemObj* product) {
  return product != nullptr &&
         (product->getItemType() == "COIN_SHOP" || product->getItemType() == "TIME_LIMIT_PROMOTION");
}

int currentRoom() {
  KVScene* scene = KVScene::getRunningKVScene();
  // 0 means no running scene; the room cases in provideContent() change the profile only for ids
  // above 0.
  return scene != nullptr ? scene->getPurchaseRoomId() : 0;
}

}  // namespace

InAppStore* InAppStore::getInstance() {
  // The lambda runs once, so the store is registered with the billing bridge before the first
  // caller gets the pointer.
  static InAppStore* instance = [] {
    auto* store = new InAppStore();
    store->init();
    return store;
  }();
  return instance;
}

void InAppStore::init() {
  self_ = this;
  CommonIAPHelper::setCallBackDelegate(self_);
}

void InAppStore::buyProduct(const char* productId) {
  // Noted before billing starts, since afterBuy() looks the product up by this id and then clears
  // it. A null id becomes an empty string.
  productInProgress_ = productId != nullptr ? productId : "";
  engine::Console::log("store: buy %s", productInProgress_.c_str());
  beforeBuy();
  CommonIAPHelper::getSingleton()->buyProduct(productInProgress_);
  if (isCoinProduct(IAPHelper::getInstance()->getProduct(productInProgress_)))
    TrackingHelper::getInstance()->track("ecommerce", "purchase-coin", "", 0, TrackingHelper::kBoth, productInProgress_);
}

void InAppStore::beforeBuy() {
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->showLoading();
}

// Nothing to do: beforeBuy() already shows the loading indicator.
void InAppStore::iapCallbackTransactionBuying() {}

void InAppStore::iapCallbackTransactionSuccess() {
  // Credits first, so that the profile backup in afterBuy() is made after the grant.
  creditAcceptedPurchases();
  afterBuy();
}

void InAppStore::iapCallbackTransactionSuccessErr() {
  afterBuy();
  AlertHelper::getInstance()->purchaseFailAlert();
}

// Code -2 brings the Play Store alert, and 0 is tracked as a failure and shown as one. Other codes
// are only logged, but afterBuy() restores the screen for them too.
void InAppStore::iapCallbackTransactionFail(const char* message, int code) {
  engine::Console::log("store: purchase failed (%d): %s", code, message != nullptr ? message : "");
  afterBuy();
  if (code == -2) {
    AlertHelper::getInstance()->playStoreAlert();
  } else if (code == 0) {
    TrackingHelper::getInstance()->track("ecommerce", "", "fail");
    AlertHelper::getInstance()->purchaseFailAlert();
  }
}

void InAppStore::iapCallbackResumeTransactionSuccess() {
  creditAcceptedPurchases();
  afterBuy();
}

void InAppStore::updatePrice(const std::vector<StoreProduct>& products, std::string currency, int resultCode) {
  IAPHelper::getInstance()->updateLocalizedPrice(products, currency, resultCode);
}

void InAppStore::creditAcceptedPurchases() {
  IAPHelper* catalogue = IAPHelper::getInstance();
  // Products cannot be resolved yet. The entries stay in the ledger, and IAPHelper calls this
  // again when a catalogue arrives.
  if (catalogue->getProductList() == nullptr) return;
  PurchaseLedger& ledger = PurchaseLedger::getDefault();
  UserData* user = UserData::getInstance();
  for (const PurchaseLedger::Entry& entry : ledger.pending()) {
    // True when the game stopped after the profile was saved but before the ledger entry was
    // removed; granting again would pay twice, so only the entry goes.
    if (user->isOrderCredited(entry.orderId)) {
      ledger.remove(entry.orderId);
      continue;
    }
    const ShopItemObj* product = catalogue->getProduct(entry.productId);
    // The entry is kept, so a later catalogue that has the product can still credit it.
    if (product == nullptr) continue;
    // The order id is placed in the profile just for the tracking call that reads it back, then
    // cleared.
    user->setAndroidOrderId(entry.orderId);
    TrackingHelper::getInstance()->trackTransaction(user->getAndroidOrderId(), entry.productId, entry.productId,
                                                    catalogue->getPrice(entry.productId), "", 1);
    user->setAndroidOrderId("");
    // The grant, its offline records and the order id reach the profile's file in one write.
    {
      // The block ends before flush(), so the grant and the order id are both recorded when the
      // profile is written. With the order id outside it, a stop in between could leave a grant
      // that looks uncredited.
      ProfileTransaction step;
      provideContent(product, entry.productId, entry.roomId);
      user->addCreditedOrder(entry.orderId);
    }
    if (!GameUtils::GameSave::getInstance()->flush()) {
      engine::Console::log("store: the grant of %s could not be saved; kept for later", entry.orderId.c_str());
      continue;
    }
    // Comes after a flush that returned true. Removing the entry earlier would lose a paid
    // purchase if the game stopped before the profile was saved.
    ledger.remove(entry.orderId);
  }
}

void InAppStore::provideContent(const char* productId) {
  const std::string id = productId != nullptr ? productId : "";
  provideContent(IAPHelper::getInstance()->getProduct(id), id, currentRoom());
}

void InAppStore::provideContent(const ShopItemObj* product, const std::string& productId, int roomId) {
  UserData* user = UserData::getInstance();
  // Done before the null test, so a promotion is marked as bought even when the catalogue does not
  // know the product. The first condition keeps an empty id from matching an empty promotion id.
  if (!productId.empty() && productId == user->getPromotionActiveProductId()) user->setPromotionPurchased(true);
  if (product == nullptr) return;
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kAdd, "group21", 1);
  if (SystemPopupLayer* popup = SystemPopupLayer::getInstance(SystemPopupLayer::kPaymentSuccess, false)) popup->show();

  const RefArray* content = product->getProductContent();
  const ProductItemObj* first = content != nullptr ? content->at<ProductItemObj>(0) : nullptr;
  // The first content entry alone selects the case; without one the id is 0, which falls to
  // default.
  const int itemId = first != nullptr ? first->getItemId() : 0;
  KVScene* scene = KVScene::getRunningKVScene();
  const KVScene::SceneKind kind = scene != nullptr ? scene->getSceneKind() : KVScene::SceneKind::kOther;
  std::string action;
  std::string label;
  int value = 0;
  char text[64];
  switch (itemId) {
    case kItemCoins: {
      // Amounts are in hundredths of a coin. They are added before the fraction is dropped: 150050
      // and 25060 give 1500.5 + 250.6 = 1751.1, so 1751 coins, where truncating each would give
      // 1750.
      const float coins = static_cast<float>(static_cast<int>(static_cast<float>(product->getItemAmount(0)) / 100.0f +
                                                              static_cast<float>(product->getBonusItemAmount(0)) / 100.0f));
      user->addTotalCoin(coins, false);
      if (scene != nullptr) scene->changeUserCoins();
      action = "purchase-coin-verify";
      label = productId;
      break;
    }
    case kItemRoomUpgrade: {
      if (roomId <= 0) break;
      user->setRoomStatus(roomId, kActive);
      // The scene may have changed since the purchase began, so it handles the upgrade only if it
      // is a lobby or room whose purchase room is still this one.
      const bool shown = scene != nullptr && (kind == KVScene::SceneKind::kLobby || kind == KVScene::SceneKind::kRoom) &&
                         scene->getPurchaseRoomId() == roomId;
      // For room 5, a lobby set to 5 upgrades it and no server call is made here; a room scene set
      // to 5 upgrades it and the server is told below; with anything else the profile's level is
      // raised and the server is told.
      if (shown) {
        scene->upgradeRoom();
      } else {
        // Bought in a room that is no longer open (a purchase finished later): the level still rises.
        user->increaseRoomLevel(roomId);
      }
      // The lobby reports its upgrade itself.
      if (kind != KVScene::SceneKind::kLobby || !shown)
        GameServerHelper::getInstance()->updateRoom(roomId, "ROOM__UPGRADE_BY_IAP", true);
      std::snprintf(text, sizeof text, "purchase-upgrade-room%d-verify", 0);
      action = text;
      value = user->getRoomLevel(roomId) + 1;
      break;
    }
    case kItemRoomUnlock: {
      // A kLobby kind implies a scene, because without one kind is kOther, so the pointer needs no
      // further test.
      if (kind == KVScene::SceneKind::kLobby && scene->getPurchaseRoomId() == roomId) {
        scene->unlockRoom();
      } else if (roomId > 0) {
        // Paid for while the lobby was left: the room opens all the same.
        user->setRoomStatus(roomId, kActive);
        GameServerHelper::getInstance()->updateRoom(roomId, "ROOM__UNLOCK_BY_IAP", true);
        AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kAdd, "group13", 1);
      }
      std::snprintf(text, sizeof text, "purchase-unlock-room%d-verify", 0);
      action = text;
      break;
    }
    // Other ids add no coins and touch no room; the achievement and popup above and the tracking
    // below still happen.
    default:
      break;
  }
  TrackingHelper::getInstance()->track("ecommerce", action, "success", value, TrackingHelper::kBoth, label);
}

// Reads productInProgress_ and the direct purchase id before clearing both, so the clearing has to
// stay last. It also happens without a scene, which keeps an old id from affecting the next
// purchase.
void InAppStore::afterBuy() {
  UserData* user = UserData::getInstance();
  if (user->checkXML()) user->backupXML();
  if (KVScene* scene = KVScene::getRunningKVScene()) {
    IAPHelper* catalogue = IAPHelper::getInstance();
    const ShopItemObj* product = catalogue->getProduct(productInProgress_);
    // The shop list is shown again just for coin shop products bought from the shop; a non-empty
    // direct purchase id means the purchase began elsewhere.
    if (product != nullptr && product->getItemType() == "COIN_SHOP" && catalogue->getDirectPurchaseProductId().empty())
      DynamicCoinShop::getInstance()->showProductList();
    user->setWinChancePurchaseCount(user->getWinChancePurchaseCount() + 1);
    scene->hideLoading();
    scene->resumeAutoSpin();
  }
  IAPHelper::getInstance()->setDirectPurchaseProductId("");
  productInProgress_.clear();
}
