/*
 * Checks how billing price texts are split and how ended purchases are credited. The price test
 * feeds JSON strings straight to parseProducts(); the credit tests go through PurchaseLedger and
 * InAppStore and read the outcome from the shared UserData. That state carries over from one case
 * to the next, so counts are compared with a reading taken just before the step under test.
 */
#include "Classes/model/data/UserData.h"
#include "Classes/store/InAppStore.h"
#include "Classes/store/billing/ListProductRunnable.h"
#include "StoreFixture.h"

namespace {

// What stands before the dollar sign becomes the currency and the text is kept from the sign on,
// with a value of 0: "US$0.99" gives "US", "$0.99" and 0. Only a text that starts with a digit
// yields a value, so "0.99" gives no currency and 0.99.
TEST(StorePricesTest, PriceTextsSplitIntoCurrencyAndTheShownText) {
  struct Case {
    const char* name;
    std::vector<std::string> details;
    std::string currency;
    std::vector<std::string> texts;
    std::vector<float> values;
  } cases[] = {
      {"currency before the sign", {R"({"price":"US$0.99"})", R"({"price":"US$4.99"})"}, "US", {"$0.99", "$4.99"}, {0, 0}},
      {"starts with a digit", {R"({"price":"0.99"})"}, "", {"0.99"}, {0.99f}},
      {"no digit at all", {R"({"price":"Free"})"}, "", {"Free"}, {0}},
      {"no price", {R"({"title":"x"})"}, "", {""}, {0}},
      {"a detail that is not JSON ends the list",
       {R"({"price":"US$0.99"})", "price: 1.99", R"({"price":"US$4.99"})"}, "US", {"$0.99"}, {0}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < c.details.size(); ++i) ids.push_back("p" + std::to_string(i));
    // No case expects "$", so a parse that left the currency untouched would fail in each of them.
    std::string currency = "$";
    const std::vector<StoreProduct> products = ListProductRunnable::parseProducts(ids, c.details, currency);
    EXPECT_EQ(currency, c.currency) << c.name;
    // The loop below indexes the expected texts and values by the number of products, so a wrong
    // count has to stop the test here. The last case passes three ids and gets one product.
    ASSERT_EQ(products.size(), c.texts.size()) << c.name;
    for (std::size_t i = 0; i < products.size(); ++i) {
      EXPECT_EQ(products[i].productId, ids[i]) << c.name;
      EXPECT_EQ(products[i].priceText, c.texts[i]) << c.name;
      EXPECT_FLOAT_EQ(products[i].priceValue, c.values[i]) << c.name;
    }
  }
}

using CreditTest = StoreTest;

// The balance grows by a hundredth of the amounts in the product: 500000 plus a bonus of 100000
// adds 6000, and 500000 alone adds 5000. Item 2 adds no coins but still counts for "group21".
TEST_F(CreditTest, AcceptedPurchasesGrantWhatTheirProductGivesOnce) {
  run(KVScene::SceneKind::kLobby);
  addCoins("coins.bonus", 500000, 100000);
  addCoins("coins.plain", 500000);
  add("COIN_SHOP", "item.two", 2, 7);
  publish();
  UserData* user = UserData::getInstance();
  // The purchase achievement's own reward stays out of the counts.
  AchievementHelper::getInstance()->setCompleteWithoutAddCoin("group21");
  struct Case {
    const char* order;
    const char* product;
    double coins;
    int group21;
  } cases[] = {{"O1", "coins.bonus", 6000, 1}, {"O2", "coins.plain", 5000, 1}, {"O3", "item.two", 0, 1},
               {"O4", "unknown", 0, 0}};
  for (const Case& c : cases) {
    const double before = user->getTotalCoin();
    const int achievements = user->getAchievementCompleteCount("group21");
    ASSERT_TRUE(PurchaseLedger::getDefault().record({c.order, c.product, 0, 0}));
    InAppStore::getInstance()->creditAcceptedPurchases();
    // The second call must find the order already credited; were it paid again, the balance would
    // rise by twice c.coins.
    InAppStore::getInstance()->creditAcceptedPurchases();
    EXPECT_DOUBLE_EQ(user->getTotalCoin(), before + c.coins) << c.product;
    EXPECT_EQ(user->getAchievementCompleteCount("group21"), achievements + c.group21) << c.product;
    auto* popup = dynamic_cast<SystemPopupLayer*>(OverlayLayer::getFrontPopup());
    // Compares both ways: the success popup has to be there for a credited order and must not be
    // there for the unknown product.
    EXPECT_EQ(popup != nullptr && popup->getId() == SystemPopupLayer::kPaymentSuccess, c.group21 == 1) << c.product;
    // Hidden at once, so that the next case does not find this case's popup in front.
    if (popup != nullptr) popup->hide(true);
  }
  // Four orders, two refreshes: only O1 and O2 change the coins.
  EXPECT_EQ(scene_->coinRefreshes, 2);
  // Credited orders leave the ledger; one of a product the catalogue does not know waits.
  ASSERT_EQ(PurchaseLedger::getDefault().pending().size(), 1u);
  EXPECT_EQ(PurchaseLedger::getDefault().pending()[0].orderId, "O4");
  EXPECT_TRUE(user->isOrderCredited("O1"));
}

TEST_F(CreditTest, EveryEndedAttemptCountsForTheWinChanceAndEndsTheLoading) {
  RecordingScene* scene = run(KVScene::SceneKind::kRoom);
  UserData* user = UserData::getInstance();
  const int before = user->getWinChancePurchaseCount();
  InAppStore* store = InAppStore::getInstance();
  // No purchase was started here, so the loading is put up by hand; otherwise the isLoading()
  // check below would prove nothing.
  scene->showLoading();
  store->iapCallbackTransactionFail("Not paid, user cancel or error", 2);
  store->iapCallbackTransactionSuccessErr();
  store->iapCallbackResumeTransactionSuccess();
  EXPECT_EQ(user->getWinChancePurchaseCount(), before + 3);
  EXPECT_FALSE(scene->isLoading());
  EXPECT_EQ(scene->resumes, 3);
}

}  // namespace
