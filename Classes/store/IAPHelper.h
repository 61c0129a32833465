#pragma once

#include <functional>
#include <string>

#include "Classes/network/data/RefArray.h"
#include "Classes/store/ShopItemObj.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// The store catalogue: the products of the game server's "IN_APP_PURCHASE" item list
// (ShopItemObj), kept for the process once it arrived, and the one registered listener that
// waits for it.
//
// Process-wide (`getInstance()`), main thread. This holds the catalogue delivery that the
// room offers need; localized prices, the coin-shop theme and direct purchases come with
// the purchase flow.
class IAPHelper : public engine::Ref {
 public:
  // Called with the listener's target and the catalogue (a RefArray of ShopItemObj; null
  // when the server's answer held none).
  using Callback = std::function<void(engine::Ref* target, engine::Ref* products)>;

  static IAPHelper* getInstance();
  // Clears the catalogue and the listener.
  void init();

  // Registers the listener, then: without a catalogue asks the server and calls it on
  // arrival; with one calls it at once (and, with `refresh`, forgets it and asks the server
  // for a fresh catalogue whose arrival calls nobody).
  void getProductList(engine::Ref* target, Callback callback, bool refresh);
  void cancelProductListCallback();
  // The server's answer: keeps the catalogue and calls the listener, if any.
  void getProductListCallback(engine::Ref* products);

  RefArray* getProductList() const { return products_.get(); }
  int getProductCountWithType(const std::string& type) const;
  // The i-th product of that type in catalogue order, or null.
  ShopItemObj* getProductAtIdxWithType(int i, const std::string& type) const;

 private:
  IAPHelper() = default;
  void requestCatalogue();

  engine::RefPtr<RefArray> products_;
  engine::RefPtr<engine::Ref> target_;
  Callback callback_;
};
