/*
 * Keeps the product catalogue and runs what depends on its arrival. requestCatalogue() asks the
 * server, and the answer comes back through getProductListCallback(), which stores it, starts the
 * theme and billing work and then calls the listener. There is a single listener slot, shared by
 * getProductList() callers and by directPurchase(), so a new registration replaces the earlier
 * one. The lookups scan the stored array in order and cope with a missing catalogue. The theme
 * download runs beside this, followed by a scheduler update that polling_ keeps from being
 * registered twice.
 */
#include "Classes/store/IAPHelper.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/platform/AlertHelper.h"
#include "Classes/platform/AndroidUtils.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/store/InAppStore.h"
#include "Classes/store/billing/CommonIAPHelper.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "libs/GameUtils/include/Utils/FileDownloader.h"
#include "libs/GameUtils/include/Utils/FileDownloaderPool.h"

namespace {

std::string applicationSupportDirectory() {
  std::string dir = engine::FileUtils::getInstance()->getWritablePath();
  // Callers add their own slash, so "/data/x/" becomes "/data/x" here.
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace

IAPHelper* IAPHelper::getInstance() {
  // Kept for the process; it is the target of its own catalogue requests.
  static IAPHelper* instance = new IAPHelper();
  return instance;
}

// Leaves the currency, the direct purchase id and a running theme poll as they are.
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
  // The listener stays registered on this path, so a later catalogue calls it again unless it
  // cancels itself.
  if (!refresh) {
    if (callback_) callback_(target_.get(), products_.get());
    return;
  }
  // The listener is moved out and the slot cleared before the call. The answer to the request
  // below then finds no listener, unless this call registers a new one.
  engine::RefPtr<engine::Ref> listener = target_;
  Callback call = std::move(callback_);
  cancelProductListCallback();
  if (call) call(listener.get(), products_.get());
  requestCatalogue();
}

// Does not stop a request already sent; its answer still updates the catalogue.
void IAPHelper::cancelProductListCallback() {
  target_ = nullptr;
  callback_ = nullptr;
}

void IAPHelper::getProductListCallback(engine::Ref* products) {
  // An answer that is null or not a RefArray leaves the previous catalogue in place, and the steps
  // below then run on that one.
  if (auto* list = dynamic_cast<RefArray*>(products)) products_ = list;
  if (products_) {
    UserData* user = UserData::getInstance();
    // Theme 1 becomes current without a download; other ids go through the folder check.
    if (user->getCoinShopThemeDLId() == 1)
      user->setCoinShopThemeId(1);
    else
      downloadCoinShopTheme();
    CommonIAPHelper* billing = CommonIAPHelper::getSingleton();
    // Billing is asked after products_ is set, since updateLocalizedPrice() finds the items to
    // update in it.
    billing->getLocalizedPrice(InAppStore::getInstance());
    billing->resumePurchase();
    // Grants the server accepted earlier and the device has not taken yet (the game stopped
    // in between) need the catalogue to be known.
    InAppStore::getInstance()->creditAcceptedPurchases();
  }
  if (!callback_) return;
  // Local copies keep the target alive and the function intact while the listener cancels or
  // replaces its own registration.
  engine::RefPtr<engine::Ref> listener = target_;
  Callback call = callback_;
  call(listener.get(), products_.get());
}

// The first match wins if an id occurs twice. The catalogue owns the item, so do not keep the
// pointer beyond a change of catalogue.
ShopItemObj* IAPHelper::getProduct(const std::string& productId) const {
  if (!products_) return nullptr;
  for (std::size_t i = 0; i < products_->count(); ++i) {
    ShopItemObj* item = products_->at<ShopItemObj>(i);
    if (item != nullptr && item->getAppleProductId() == productId) return item;
  }
  return nullptr;
}

ShopItemObj* IAPHelper::getProductAtIdx(int i) const {
  // The sign is tested before the cast, because -1 would turn into a huge std::size_t.
  if (!products_ || i < 0) return nullptr;
  return products_->at<ShopItemObj>(static_cast<std::size_t>(i));
}

// Gives an empty array, not null, when there is no catalogue.
engine::RefPtr<RefArray> IAPHelper::getProductListWithType(const std::string& type) const {
  engine::RefPtr<RefArray> list = RefArray::create();
  if (!products_) return list;
  for (std::size_t i = 0; i < products_->count(); ++i) {
    ShopItemObj* item = products_->at<ShopItemObj>(i);
    if (item != nullptr && item->getItemType() == type) list->addObject(item);
  }
  return list;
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
    // Counts matches only. For types A, B, A and i = 1 with type A, the first A raises seen to 1,
    // B is skipped, and the third item is returned.
    if (seen++ == i) return item;
  }
  return nullptr;
}

std::vector<std::string> IAPHelper::getProductIdList() const {
  std::vector<std::string> ids;
  if (!products_) return ids;
  for (std::size_t i = 0; i < products_->count(); ++i)
    if (const ShopItemObj* item = products_->at<ShopItemObj>(i)) ids.push_back(item->getAppleProductId());
  return ids;
}

std::int64_t IAPHelper::getPrice(const std::string& productId) const {
  const ShopItemObj* item = getProduct(productId);
  // Multiplies as double and drops what is left below a micro-dollar: 2.5 becomes 2500000.
  return item != nullptr ? static_cast<std::int64_t>(static_cast<double>(item->getPriceInUs()) * 1000000.0) : 0;
}

void IAPHelper::updateLocalizedPrice(const std::vector<StoreProduct>& products, const std::string& currency,
                                     int resultCode) {
  // Stored whatever the result code is; codes other than 1 and -2 change nothing else.
  setCurrencyCode(currency);
  if (resultCode == 1) {
    for (const StoreProduct& reported : products) {
      ShopItemObj* item = getProduct(reported.productId);
      // The billing service may report ids the catalogue lacks; they are skipped.
      if (item == nullptr) continue;
      item->setPrice(static_cast<int>(reported.priceValue));
      item->setPriceString(reported.priceText);
    }
  } else if (resultCode == -2) {
    AlertHelper::getInstance()->playStoreAlert();
    products_ = nullptr;
  }
}

void IAPHelper::directPurchase(const std::string& productId) {
  if (!AndroidUtils::isInternetConnected()) {
    if (SystemPopupLayer* offline = SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, false))
      offline->show();
    return;
  }
  // Set before getProductList(), because with a catalogue at hand the listener runs inside that
  // call and reads this id. A non-empty id also tells InAppStore::afterBuy() not to reopen the
  // coin shop.
  setDirectPurchaseProductId(productId);
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->showLoading();
  getProductList(this, [](engine::Ref* target, engine::Ref*) { static_cast<IAPHelper*>(target)->directPurchaseCont(); },
                 false);
}

void IAPHelper::directPurchaseCont() {
  // Once: the listener stays registered and later catalogues must not buy again.
  cancelProductListCallback();
  const std::string id = getDirectPurchaseProductId();
  if (!id.empty()) InAppStore::getInstance()->buyProduct(id.c_str());
}

std::string IAPHelper::themeDirectory(int themeId) {
  char suffix[16];
  // Pads to three digits: 7 gives "CS007", while 1234 stays "CS1234".
  std::snprintf(suffix, sizeof suffix, "%03d", themeId);
  return applicationSupportDirectory() + "/games/resources/coinShop/CS" + suffix;
}

void IAPHelper::downloadCoinShopTheme() {
  UserData* user = UserData::getInstance();
  const int themeId = user->getCoinShopThemeDLId();
  if (engine::FileUtils::getInstance()->isDirectoryExist(themeDirectory(themeId))) {
    downloadDone();
    return;
  }
  const std::string url = user->getCoinShopThemeDLUrl();
  // Without an address nothing starts and the current theme stays.
  if (url.empty()) return;
  char fileName[32];
  std::snprintf(fileName, sizeof fileName, "coinshop%03d.zip", themeId);
  auto downloader =
      std::make_shared<GameUtils::FileDownloader>(kThemeDownloaderName, url, applicationSupportDirectory(), fileName, -1);
  GameUtils::FileDownloaderPool::getDefaultPool()->start(downloader);
  themePollTimer_ = 0.0f;
  // A second call during a download restarts the timer but does not schedule another update.
  if (!polling_) {
    polling_ = true;
    engine::Director::getInstance().getScheduler()->scheduleUpdate(this, 0, [this](float dt) { update(dt); }, false);
  }
}

void IAPHelper::update(float dt) {
  themePollTimer_ += dt;
  // Strictly more than a second: with frames of 0.25 s the fourth reaches exactly 1.0 and the
  // fifth triggers the check. The excess is dropped.
  if (themePollTimer_ > 1.0f) {
    checkDownloadProgress();
    themePollTimer_ = 0.0f;
  }
}

// Success takes two polls: one removes the finished downloader from the pool, and the next finds
// none there and calls downloadDone().
void IAPHelper::checkDownloadProgress() {
  try {
    GameUtils::FileDownloaderPool* pool = GameUtils::FileDownloaderPool::getDefaultPool();
    std::shared_ptr<GameUtils::FileDownloader> downloader = pool->getDownloader(kThemeDownloaderName);
    if (!downloader) {
      downloadDone();
      return;
    }
    if (downloader->hasFailed()) {
      // Kept as it is; the next catalogue starts it again.
      engine::Console::log("coin shop theme: %s", downloader->getErrorMessage().c_str());
      pool->removeDownloader(kThemeDownloaderName);
      // Polling has to end together with the removal; another poll would find no downloader and
      // take the failed theme for a finished one.
      polling_ = false;
      engine::Director::getInstance().getScheduler()->unscheduleUpdate(this);
      return;
    }
    // Holds a complete transfer at 100 * 0.98 = 98 until getUnziped() is true and deleteFile()
    // returns false; then 100 * 1.0 meets the limit below.
    const double factor = downloader->getUnziped() && !downloader->deleteFile() ? 1.0 : 0.98;
    if (downloader->GetCurrentProgress() * factor >= 100.0) pool->removeDownloader(kThemeDownloaderName);
  } catch (const std::exception& e) {
    engine::Console::log("coin shop theme: %s", e.what());
    // Stops without downloadDone(), so the current theme id does not change.
    polling_ = false;
    engine::Director::getInstance().getScheduler()->unscheduleUpdate(this);
  }
}

void IAPHelper::downloadDone() {
  // Also reached with no poll running, when the theme's folder already existed.
  if (polling_) {
    polling_ = false;
    engine::Director::getInstance().getScheduler()->unscheduleUpdate(this);
  }
  UserData* user = UserData::getInstance();
  user->setCoinShopThemeId(user->getCoinShopThemeDLId());
}

void IAPHelper::requestCatalogue() {
  GameServerHelper::getInstance()->getItemList("IN_APP_PURCHASE", this, [](engine::Ref* target, engine::Ref* products) {
    static_cast<IAPHelper*>(target)->getProductListCallback(products);
  });
}
