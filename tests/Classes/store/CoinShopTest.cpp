/*
 * Drives the coin shop through its catalogue callback and through injected taps, then checks which
 * package is selected, what the rows display and which product the purchase starts with. Tests
 * fill the catalogue first and call open() afterwards, since open() hands over the catalogue as it
 * stands. The selection is a list of flags, one per coin package, and the rows' check marks have
 * to agree with it.
 */
#include <cstdlib>

#include "Classes/layers/OverlayTableView.h"
#include "Classes/store/DynamicCoinShop.h"
#include "Classes/store/DynamicCoinShopRow.h"
#include "Classes/store/InAppStore.h"
#include "StoreFixture.h"
#include "host/services/ScreenshotCamera.h"

namespace {

class CoinShopTest : public StoreTest {
 protected:
  // The shop on the running scene with the test's catalogue, as the catalogue's arrival
  // shows it.
  DynamicCoinShop* open() {
    // A scene is started only when there is none, so a test can change the catalogue and call
    // open() again on the same scene.
    if (!scene_) run(KVScene::SceneKind::kRoom);
    publish();
    DynamicCoinShop* shop = DynamicCoinShop::getInstance();
    shop->getProductListCallBack(catalogue_.get());
    tick(0.0f);
    return shop;
  }
  // Null when the table has no such cell on screen, so callers assert on the result before using
  // it.
  static DynamicCoinShopRow* row(DynamicCoinShop* shop, std::size_t i) {
    return dynamic_cast<DynamicCoinShopRow*>(shop->getTable()->cellAtIndex(i));
  }
};

TEST_F(CoinShopTest, DefaultChoiceSelectsTheFirstMarkedPackageElseTheThird) {
  // In the first case index 1 wins and the later mark at index 2 is ignored. Five unmarked
  // packages fall back to index 2. With two unmarked packages there is no third, so nothing is
  // selected.
  struct Case {
    std::vector<int> defaults;
    std::vector<bool> selection;
  } cases[] = {{{0, 1, 1}, {false, true, false}},
               {{0, 0, 0, 0, 0}, {false, false, true, false, false}},
               {{0, 0}, {false, false}}};
  for (const Case& c : cases) {
    catalogue_ = RefArray::create();
    for (std::size_t i = 0; i < c.defaults.size(); ++i) addCoins("coins." + std::to_string(i), 100000, 0, c.defaults[i]);
    // Added after the coins: if it counted, the selection would be one entry longer than expected.
    add("ROOM_UNLOCK", "unlock", 4, 1, 0, 1);  // another type never counts
    DynamicCoinShop* shop = open();
    EXPECT_EQ(shop->getSelection(), c.selection);
    // the rows on screen show it (four fit)
    for (std::size_t i = 0; i < c.selection.size() && i < 4; ++i) {
      ASSERT_NE(row(shop, i), nullptr) << i;
      EXPECT_EQ(row(shop, i)->getChecked(), c.selection[i]) << i;
    }
    EXPECT_TRUE(shop->isVisible());
    // Every case goes through the same getInstance() shop, so it is closed before the next one
    // opens it.
    shop->hide(false);
  }
}

TEST_F(CoinShopTest, ListScrollsOnlyWithMorePackagesThanRowsThatFit) {
  for (int i = 0; i < 4; ++i) addCoins("coins." + std::to_string(i), 100000);
  DynamicCoinShop* shop = open();
  ASSERT_EQ(shop->getMaxRow(), 4);
  EXPECT_FALSE(shop->getTable()->getCanScroll());
  // The fifth package is one more than getMaxRow(), and the shop is opened again to take in the
  // longer list.
  shop->hide(false);
  addCoins("coins.4", 100000);
  shop = open();
  EXPECT_TRUE(shop->getTable()->getCanScroll());
  // Shown from the top: the first package is the top row.
  EXPECT_NE(row(shop, 0), nullptr);
  // The y axis points up, so the row nearer the top has the larger y.
  EXPECT_GT(row(shop, 0)->getPositionY(), row(shop, 1)->getPositionY());
}

TEST_F(CoinShopTest, RowShowsCoinsBonusShareTotalAndPrice) {
  // Amounts are in hundredths of a coin: 1000000 shows as 10,000. The bonus is a share of the
  // base, 250000 / 1000000 = 25%, and the total is (1000000 + 250000) / 100 = 12,500.
  addCoins("coins.10000", 1000000, 250000, 1, true, "$4.99");
  DynamicCoinShop* shop = open();
  DynamicCoinShopRow* r = row(shop, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(DynamicCoinShopRow::textOf(r->getBaseLabel()), "10,000");
  EXPECT_EQ(DynamicCoinShopRow::textOf(r->getBonusLabel()), "25%");
  EXPECT_EQ(DynamicCoinShopRow::textOf(r->getTotalLabel()), "12,500");
  EXPECT_EQ(DynamicCoinShopRow::textOf(r->getPriceLabel()), "$4.99");
}

TEST_F(CoinShopTest, TappingARowSelectsItAloneAndBuyBuysIt) {
  for (int i = 0; i < 3; ++i) addCoins("coins." + std::to_string(i), 100000);
  DynamicCoinShop* shop = open();
  // Three unmarked packages open with the third selected, so this tap has to clear index 2 as well
  // as set index 0.
  ASSERT_TRUE(touch_.tapNode(row(shop, 0)));
  EXPECT_EQ(shop->getSelection(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(row(shop, 0)->getChecked());
  EXPECT_FALSE(row(shop, 2)->getChecked());
  ASSERT_TRUE(touch_.tapNode(shop->getBuyButton()));
  EXPECT_EQ(InAppStore::getInstance()->productInProgress(), "coins.0");
  EXPECT_FALSE(shop->isVisible());
  EXPECT_NE(shop->getParent(), nullptr) << "hidden, not removed";
}

TEST_F(CoinShopTest, BuyWithNothingSelectedBuysNothingAndCloses) {
  // Two packages without a mark leave the selection empty, which is the state this test needs.
  addCoins("coins.0", 100000);
  addCoins("coins.1", 100000);
  DynamicCoinShop* shop = open();
  ASSERT_TRUE(touch_.tapNode(shop->getBuyButton()));
  EXPECT_TRUE(InAppStore::getInstance()->productInProgress().empty());
  EXPECT_FALSE(shop->isVisible());
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
}

// With LUMORA_SCREENSHOT_DIR set, a picture of the shop with the reference catalogue's
// packages (docs/screenshots/coin-shop.png is made so).
TEST_F(CoinShopTest, Screenshot) {
  const char* dir = std::getenv("LUMORA_SCREENSHOT_DIR");
  if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "LUMORA_SCREENSHOT_DIR not set";
  addCoins("lumora.coins.5000", 500000, 0, 0, false, "$0.99");
  addCoins("lumora.coins.30000", 2500000, 500000, 1, true, "$4.99");
  addCoins("lumora.coins.75000", 6000000, 1500000, 0, false, "$9.99");
  addCoins("lumora.coins.200000", 15000000, 5000000, 0, false, "$19.99");
  IAPHelper::getInstance()->setCurrencyCode("US");
  open();
  // Half a second of running time passes before the picture is taken.
  tick(0.5f);
  ScreenshotCamera camera;
  std::string error;
  EXPECT_TRUE(camera.shoot(std::string(dir) + "/coin-shop.png", &error)) << error;
}

}  // namespace
