// The time-limited offer on the lobby: the check during loading, the answer of the game
// server, the start of the offer by the first show, the popup's countdown and the gift badge.
#include "tests/Classes/lobby/LobbyFixture.h"

#include "Classes/lobby/LobbyFooterLayer.h"
#include "Classes/network/data/RefArray.h"
#include "Classes/network/data/RefDictionary.h"
#include "Classes/promotion/NoticeBubble.h"
#include "Classes/promotion/PromotionHelper.h"
#include "Classes/promotion/PromotionPopupLayer.h"
#include "Classes/store/IAPHelper.h"
#include "Classes/network/data/ProductItemObj.h"
#include "Classes/store/ShopItemObj.h"
#include "engine/base/PropertyList.h"
#include "host/services/ScreenshotCamera.h"

namespace fs = std::filesystem;

// Runs an offer through its stages on the lobby fixture: check, server answer, first show,
// countdown, end. The server and the catalogue are played by calling the helpers' callbacks
// directly, and time is moved with engine::Clock::setNow, so hours pass without waiting.
class PromotionTest : public LobbyTest {
 protected:
  PromotionTest() {
    // The helper is a singleton that outlives a test, so it is dropped here and again in the
    // destructor; a pending check or poll must not reach the next test. The offer fields and the
    // purchased flag of the user are reset for the same reason.
    PromotionHelper::destroyInstance();
    IAPHelper::getInstance()->init();
    user()->clearPromotion();
    user()->setPromotionPurchased(false);
  }
  ~PromotionTest() override {
    PromotionHelper::destroyInstance();
    IAPHelper::getInstance()->init();
  }

  // A server answer in which every value is a string, numbers included. `nextCheck` is the length
  // of the standby window in seconds, `version` picks the package folder, and the offer itself
  // lasts 7200 s once started.
  static engine::RefPtr<RefDictionary> answer(const std::string& result, int nextCheck, int version) {
    auto d = RefDictionary::create();
    d->setString("result", result);
    d->setString("downloadUrl", "http://127.0.0.1:9/promo.zip");
    d->setString("validTime", "7200");
    d->setString("vendorProductId", "lumora.promo.001");
    d->setString("version", std::to_string(version));
    d->setString("nextCheckTime", std::to_string(nextCheck));
    return d;
  }

  // An unpacked offer package of `version` with the two descriptions the popup fills.
  static void installPackage(int version) {
    const std::string dir = PromotionHelper::packageDirectory(version);
    fs::create_directories(dir + "/data");
    // The two formats take different arguments: this one a single countdown text, the other a coin
    // count, a currency and a price, in that order.
    engine::ValueMap label2{{"format", engine::Value("Ends in %s")}, {"fontSize", engine::Value(12)},
                            {"posX", engine::Value(240)}, {"posY", engine::Value(100)}};
    engine::ValueMap label1{{"format", engine::Value("%d coins for %s %s")}, {"fontSize", engine::Value(12)},
                            {"posX", engine::Value(240)}, {"posY", engine::Value(160)}};
    engine::ValueMap resources{{"txtPromoPopupDescription1", engine::Value(label1)},
                               {"txtPromoPopupDescription2", engine::Value(label2)}};
    engine::ValueMap section{{"Resources", engine::Value(resources)}};
    // The nesting is popup section, then "Resources", then the label's name.
    engine::ValueMap root{{PromotionPopupLayer::kSection, engine::Value(section)}};
    ASSERT_TRUE(engine::PropertyList::writeFile(engine::Value(root), dir + "/data/layout.plist"));
  }

  // The first show of an announced offer, the catalogue answering.
  static PromotionPopupLayer* show() {
    // The order matters: the show is requested first, then the product list arrives. The list is
    // empty, so the popup has no product to read and its text starts with "0 coins".
    PromotionHelper::getInstance()->showPromotion();
    IAPHelper::getInstance()->getProductListCallback(RefArray::create().get());
    return findPopup();
  }

  // Looks at the direct children of the running scene and gives null when there is no scene or no
  // popup, which is how the tests see that an offer was not shown or has gone.
  static PromotionPopupLayer* findPopup() {
    engine::Node* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->getChildren())
      if (auto* popup = dynamic_cast<PromotionPopupLayer*>(child.get())) return popup;
    return nullptr;
  }

  // Counts how often the caller of checkPromotion was released. The callback captures the fixture,
  // so it must not run after the test has ended.
  int calls = 0;
  PromotionHelper::Callback counter() {
    return [this](engine::Ref*) { ++calls; };
  }
};

TEST_F(PromotionTest, CheckAnswersAtOnceWhileAnOfferRunsOrTheServerSaidWait) {
  struct Case {
    const char* what;
    int activeEnd;
    int standbyEnd;
  };
  const int now = static_cast<int>(kNow);
  // One end time in the future is enough, whichever it is; the other stays 0 in both cases.
  for (const Case& c : {Case{"offer running", now + 10, 0}, Case{"standby", 0, now + 10}}) {
    SCOPED_TRACE(c.what);
    calls = 0;
    user()->setPromotionActiveEndTime(c.activeEnd);
    user()->setPromotionStandbyEndTime(c.standbyEnd);
    // A marker value: had the check cleared the offer, this id would be gone.
    user()->setPromotionActiveProductId("kept");
    PromotionHelper::getInstance()->checkPromotion(nullptr, counter());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(PromotionHelper::getInstance()->isWaiting());
    EXPECT_EQ(user()->getPromotionActiveProductId(), "kept");
  }
  // Both in the past: the offer is cleared and the caller waits for the server.
  calls = 0;
  user()->setPromotionActiveEndTime(now - 1);
  // The standby end equals the current second and already counts as past, so the end is exclusive.
  user()->setPromotionStandbyEndTime(now);
  PromotionHelper::getInstance()->checkPromotion(nullptr, counter());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(PromotionHelper::getInstance()->isWaiting());
  EXPECT_EQ(user()->getPromotionActiveProductId(), "");
  EXPECT_EQ(user()->getPromotionActiveEndTime(), 0);
}

TEST_F(PromotionTest, RefusedAnswerReleasesTheCallerAndStoresNothing) {
  PromotionHelper* helper = PromotionHelper::getInstance();
  helper->checkPromotion(nullptr, counter());
  // A result other than "OK" still has to call the waiting caller once, or loading would hang on
  // it, even though the answer carries a complete offer.
  helper->checkPromotionCallback(answer("ITEM__NO_OFFER", 3600, 1).get());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(user()->getPromotionStandbyEndTime(), 0);
  EXPECT_EQ(user()->getPromotionActiveProductId(), "");
  EXPECT_FALSE(helper->isPolling());
}

TEST_F(PromotionTest, AnnouncedOfferWithItsPackageStartsOnTheFirstShowWithinTheStandbyHour) {
  // Must come before the answer: the existing folder is what makes the helper skip the download.
  installPackage(7);
  PromotionHelper* helper = PromotionHelper::getInstance();
  helper->checkPromotion(nullptr, counter());
  helper->checkPromotionCallback(answer("OK", 3600, 7).get());
  // The folder exists: done without a download.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(helper->isPolling());
  EXPECT_FALSE(GameUtils::FileDownloaderPool::getDefaultPool()->getDownloader(PromotionHelper::kDownloaderName));
  EXPECT_EQ(user()->getPromotionStandbyEndTime(), kNow + 3600);
  EXPECT_EQ(user()->getPromotionActiveVersion(), 7);
  EXPECT_EQ(user()->getPromotionActiveDuration(), 7200);
  EXPECT_EQ(user()->getPromotionActiveProductId(), "lumora.promo.001");
  EXPECT_EQ(user()->getPromotionActiveEndTime(), 0);

  open();
  user()->setPromotionOpenInCoinShop(true);
  // The last second of the standby window, which closes at kNow + 3600.
  engine::Clock::setNow(kNow + 3599);
  PromotionPopupLayer* popup = show();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_FALSE(user()->getPromotionOpenInCoinShop());
  // The 7200 s run from the first show, not from the announcement: 3599 + 7200 puts the end at
  // kNow + 10799.
  EXPECT_EQ(user()->getPromotionActiveEndTime(), kNow + 3599 + 7200);
  EXPECT_EQ(popup->getDescription1()->getString().rfind("0 coins for", 0), 0u);  // no catalogue product

  // 3725 s before the end the countdown reads 01:02:05; at the end the popup goes.
  engine::Clock::setNow(kNow + 3599 + 7200 - 3725);
  // Long enough for the popup's own timer to update the text. The last digit is left out of the
  // comparison; the exact second is checked below, after setting the clock again and calling
  // countDown() directly.
  advance(1.1);
  EXPECT_EQ(popup->getDescription2()->getString().substr(0, 15), "Ends in 01:02:0");
  engine::Clock::setNow(kNow + 3599 + 7200 - 3725);
  popup->countDown();
  EXPECT_EQ(popup->getDescription2()->getString(), "Ends in 01:02:05");
  engine::Clock::setNow(kNow + 3599 + 7200);
  popup->countDown();
  EXPECT_EQ(findPopup(), nullptr);
  // Over: showing again shows nothing.
  EXPECT_EQ(show(), nullptr);
}

// Needs no fixture, as the text is built by a static function from its arguments alone.
TEST(PromotionText, PriceShowsItsCurrencyOnce) {
  struct Case {
    const char* currency;
    const char* price;
    const char* text;
  };
  const Case cases[] = {
      {"US", "$4.99", "1000 coins for only US $4.99!"},  // localized: code and text apart
      {"$", "$4.99", "1000 coins for only $4.99!"},      // not localized: the text carries the code
      {"", "4.99", "1000 coins for only  4.99!"},       // no code at all: the format as it stands
  };
  for (const Case& c : cases)
    EXPECT_EQ(PromotionPopupLayer::description1Text("%d coins for only %s %s!", 1000, c.currency, c.price), c.text)
        << c.currency << " " << c.price;
}

TEST_F(PromotionTest, NothingShowsAfterTheStandbyHourOrOnceBought) {
  installPackage(1);
  PromotionHelper* helper = PromotionHelper::getInstance();
  helper->checkPromotion(nullptr, counter());
  helper->checkPromotionCallback(answer("OK", 3600, 1).get());
  open();
  // Exactly the standby end, one second later than the show that succeeds in the test above. The
  // active end time must stay 0, since a refused show may not start the offer.
  engine::Clock::setNow(kNow + 3600);
  EXPECT_EQ(show(), nullptr);
  EXPECT_EQ(user()->getPromotionActiveEndTime(), 0);

  // Back inside the window, so the purchased flag alone is what blocks the show.
  engine::Clock::setNow(kNow + 10);
  user()->setPromotionPurchased(true);
  EXPECT_EQ(show(), nullptr);
  EXPECT_EQ(user()->getPromotionActiveEndTime(), 0);
}

TEST_F(PromotionTest, MissingPackageIsDownloadedAndAFailedDownloadReleasesTheCallerStoringNothing) {
  PromotionHelper* helper = PromotionHelper::getInstance();
  helper->checkPromotion(nullptr, counter());
  // Version 2 has no folder here, so the helper starts a download and keeps the caller waiting
  // until it finishes or fails.
  helper->checkPromotionCallback(answer("OK", 3600, 2).get());  // its link: a closed loopback port
  EXPECT_TRUE(helper->isPolling());
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(pumpUntil([&] { return !helper->isPolling(); }));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(GameUtils::FileDownloaderPool::getDefaultPool()->getDownloader(PromotionHelper::kDownloaderName));
  // The offer fields are still empty after the failure, so a later check finds no offer whose
  // package is absent.
  EXPECT_EQ(user()->getPromotionStandbyEndTime(), 0);
  EXPECT_EQ(user()->getPromotionActiveProductId(), "");
}

// 3725 s is 1 x 3600 + 2 x 60 + 5, hence 01:02:05. The range tested ends one second short of a
// full day.
TEST_F(PromotionTest, CountdownTextIsTheTimeOfDay) {
  const std::pair<int, const char*> cases[] = {{3725, "01:02:05"}, {0, "00:00:00"}, {59, "00:00:59"}, {86399, "23:59:59"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(PromotionPopupLayer::timeText(seconds), text) << seconds;
}

// A new bubble already holds "0" but is hidden; a positive total shows it and 0 hides it again.
// The second half checks that the footer passes its count on to its own bubble.
TEST_F(PromotionTest, NoticeBubbleShowsOnlyAPositiveCount) {
  auto bubble = NoticeBubble::create();
  ASSERT_TRUE(bubble);
  EXPECT_FALSE(bubble->isVisible());
  EXPECT_EQ(bubble->getLabel()->getString(), "0");
  bubble->setTotal(3);
  EXPECT_TRUE(bubble->isVisible());
  EXPECT_EQ(bubble->getLabel()->getString(), "3");
  bubble->setTotal(0);
  EXPECT_FALSE(bubble->isVisible());

  LobbyScene* lobby = open();
  ASSERT_NE(lobby, nullptr);
  LobbyFooterLayer* footer = lobby->getFooter();
  ASSERT_NE(footer, nullptr);
  footer->setReceiveNotice(2);
  EXPECT_TRUE(footer->getNoticeBubble()->isVisible());
  EXPECT_EQ(footer->getNoticeLabel()->getString(), "2");
}

// Makes a picture for people to look at; the assertions cover just the popup's presence and the
// capture, not the colours.
TEST_F(PromotionTest, Screenshot) {
  const char* dir = std::getenv("LUMORA_SCREENSHOT_DIR");
  if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "LUMORA_SCREENSHOT_DIR not set";
  // The shipped offer package, unpacked as the download leaves it.
  fs::create_directories(PromotionHelper::packageDirectory(1));
  // Overwriting is needed because fs::copy reports an error for a file that already exists, such
  // as a layout.plist written by installPackage(1).
  fs::copy(std::string(LUMORA_SOURCE_DIR) + "/content/promo001", PromotionHelper::packageDirectory(1),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  auto product = ShopItemObj::create();
  product->setItemType("TIME_LIMIT_PROMOTION");
  // Has to equal the vendorProductId in answer(), which ties the announced offer to this catalogue
  // entry.
  product->setAppleProductId("lumora.promo.001");
  product->setPriceString("$4.99");
  auto coins = ProductItemObj::create();
  coins->setItemId(1);
  coins->setAmount(10000000);
  product->getProductContent()->addObject(coins);
  auto catalogue = RefArray::create();
  catalogue->addObject(product);
  // The catalogue is in place before the show, so this test calls showPromotion() without feeding
  // a product list afterwards.
  IAPHelper::getInstance()->setProductList(catalogue.get());
  IAPHelper::getInstance()->setCurrencyCode("USD");

  PromotionHelper* helper = PromotionHelper::getInstance();
  helper->checkPromotion(nullptr, counter());
  auto offer = answer("OK", 3600, 1);
  // Replaces the 7200 s of answer() with a whole day; it must happen before the answer is handed
  // over.
  offer->setString("validTime", "86400");
  helper->checkPromotionCallback(offer.get());
  open();
  helper->showPromotion();
  // Leaves 3726 s of the day, one more than 01:02:05, as room for the timer update during the
  // advance that follows.
  engine::Clock::setNow(kNow + 86400 - 3725 - 1);
  advance(1.2);
  ASSERT_NE(findPopup(), nullptr);
  ScreenshotCamera camera;
  std::string error;
  EXPECT_TRUE(camera.shoot(std::string(dir) + "/promotion-popup.png", &error)) << error;
}
