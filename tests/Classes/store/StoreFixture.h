/*
 * Gives store tests a catalogue they fill themselves: add() and addCoins() build products into
 * catalogue_, and IAPHelper sees none of them until publish() hands over the whole array.
 * IAPHelper, InAppStore and the GL dispatcher are process-wide, so the constructor and destructor
 * put them back around each test. A test adds its products first, publishes them, and only then
 * credits a purchase.
 */
#pragma once

#include <string>

#include "Classes/network/data/ProductItemObj.h"
#include "Classes/network/data/RefArray.h"
#include "Classes/store/IAPHelper.h"
#include "Classes/store/InAppStore.h"
#include "Classes/store/ShopItemObj.h"
#include "Classes/store/billing/PurchaseLedger.h"
#include "QMFoundation/QMThread/GLDispatcher.h"
#include "tests/Classes/scenes_base/SceneFixture.h"

// The 480 x 320 design, a catalogue made by the test, and the profile's fresh folder (so an
// empty purchase ledger).
class StoreTest : public SceneTest {
 protected:
  StoreTest() {
    engine::Director::getInstance().setDesignSize(engine::Size(480.0f, 320.0f));
    IAPHelper::getInstance()->init();
    catalogue_ = RefArray::create();
  }
  // The dispatcher is cleared last, so that anything the two calls before it queue is not left for
  // the next test.
  ~StoreTest() override {
    // A purchase a test started ends with it.
    InAppStore::getInstance()->afterBuy();
    IAPHelper::getInstance()->init();
    qmthread::GLDispatcher::sharedGLDispatcher()->Clear();
  }

  static engine::RefPtr<ProductItemObj> grant(int itemId, int amount) {
    auto item = ProductItemObj::create();
    item->setItemId(itemId);
    item->setAmount(amount);
    return item;
  }

  // The bonus is a second grant of the same item, and its list stays empty when `bonus` is 0:
  // add("COIN_SHOP", "item.two", 2, 7) gives 7 of item 2 and nothing more.
  ShopItemObj* add(const std::string& type, const std::string& id, int itemId, int amount, int bonus = 0,
                   int defaultChoice = 0, bool promote = false, const std::string& price = "$0.99") {
    auto product = ShopItemObj::create();
    product->setItemType(type);
    product->setAppleProductId(id);
    product->setPriceString(price);
    product->setDefaultChoice(defaultChoice);
    product->setIsPromote(promote);
    product->getProductContent()->addObject(grant(itemId, amount));
    if (bonus > 0) product->getBonusProduct()->addObject(grant(itemId, bonus));
    catalogue_->addObject(product);
    // The catalogue's reference keeps the product alive, so the plain pointer is good for as long
    // as catalogue_ holds it.
    return product.get();
  }
  ShopItemObj* addCoins(const std::string& id, int amount, int bonus = 0, int defaultChoice = 0, bool promote = false,
                        const std::string& price = "$0.99") {
    return add("COIN_SHOP", id, 1, amount, bonus, defaultChoice, promote, price);
  }
  // The catalogue as the server's answer would bring it (without asking anyone).
  void publish() { IAPHelper::getInstance()->setProductList(catalogue_.get()); }

  engine::RefPtr<RefArray> catalogue_;
};
