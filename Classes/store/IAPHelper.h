#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/network/data/RefArray.h"
#include "Classes/store/ShopItemObj.h"
#include "Classes/store/StoreProduct.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// The store catalogue: the products of the game server's "IN_APP_PURCHASE" item list
// (ShopItemObj), kept for the process once it arrived, with the localized prices the billing
// service reported; the one registered listener that waits for it; the download of the coin
// shop's theme package; and purchases started by other parts of the game (promotions, the
// ad publisher) before the catalogue is there.
//
// Process-wide (`getInstance()`), main thread.
class IAPHelper : public engine::Ref {
 public:
  // Called with the listener's target and the catalogue (a RefArray of ShopItemObj; null
  // when the server's answer held none).
  using Callback = std::function<void(engine::Ref* target, engine::Ref* products)>;

  static constexpr const char* kThemeDownloaderName = "coinshop-theme-downloader";

  static IAPHelper* getInstance();
  // Clears the catalogue and the listener.
  void init();

  // Registers the listener, then: without a catalogue asks the server and calls it on
  // arrival; with one calls it at once (and, with `refresh`, forgets it and asks the server
  // for a fresh catalogue whose arrival calls nobody).
  void getProductList(engine::Ref* target, Callback callback, bool refresh);
  void cancelProductListCallback();
  // The server's answer: keeps the catalogue, settles the coin-shop theme, asks the billing
  // service for prices and unfinished purchases, and calls the listener, if any.
  void getProductListCallback(engine::Ref* products);

  virtual std::string getCurrencyCode() const { return currencyCode_; }
  virtual void setCurrencyCode(const std::string& code) { currencyCode_ = code; }
  virtual std::string getDirectPurchaseProductId() const { return directPurchaseProductId_; }
  virtual void setDirectPurchaseProductId(const std::string& id) { directPurchaseProductId_ = id; }
  virtual RefArray* getProductList() const { return products_.get(); }
  virtual void setProductList(RefArray* products) { products_ = products; }

  // The product whose billing id is `productId`, or null.
  ShopItemObj* getProduct(const std::string& productId) const;
  ShopItemObj* getProductAtIdx(int i) const;
  // A new array of the products of that type, catalogue order.
  engine::RefPtr<RefArray> getProductListWithType(const std::string& type) const;
  int getProductCountWithType(const std::string& type) const;
  // The i-th product of that type in catalogue order, or null.
  ShopItemObj* getProductAtIdxWithType(int i, const std::string& type) const;
  // The billing id of every product, catalogue order.
  std::vector<std::string> getProductIdList() const;
  // The product's US price in micro-dollars; 0 for an unknown product.
  std::int64_t getPrice(const std::string& productId) const;

  // The billing service's prices (result 1), or its absence (-2: the alert, and the
  // catalogue is dropped so the next request asks the server again).
  void updateLocalizedPrice(const std::vector<StoreProduct>& products, const std::string& currency, int resultCode);

  // Buys a product once the catalogue is there (promotions, the ad publisher).
  void directPurchase(const std::string& productId);
  void directPurchaseCont();

  // The coin shop theme of the profile's download id: made current at once when its folder
  // exists, else downloaded and unpacked first (polled once a second).
  void downloadCoinShopTheme();
  void checkDownloadProgress();
  void downloadDone();
  void update(float dt);
  // The folder a downloaded theme unpacks to ("<writable>/games/resources/coinShop/CSnnn").
  static std::string themeDirectory(int themeId);

 private:
  IAPHelper() = default;
  void requestCatalogue();

  engine::RefPtr<RefArray> products_;
  std::string currencyCode_;
  std::string directPurchaseProductId_;
  float themePollTimer_ = 0.0f;
  bool polling_ = false;
  engine::RefPtr<engine::Ref> target_;
  Callback callback_;
};
