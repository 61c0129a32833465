/*
 * Buys products through the game's store classes, with the Java half in a test VM and a billing
 * server beside it, then compares the places that record a purchase: the coin balance, the
 * server's player record, the purchases still owned and the ledger. Answers come back on other
 * threads and are credited while the test pumps, so the tests wait for a condition before they
 * read a result. Where the order of answers matters, the Java half is told to hold them and the
 * test sends them itself through the static natives. Alert and log counts are compared with a
 * number taken beforehand, because those records keep growing.
 */
#include <cctype>
#include <future>
#include <vector>

#include "BillingFixture.h"
#include "Classes/store/billing/CommonIAPHelper.h"
#include "Classes/store/billing/Cpp2JavaJni.h"
#include "engine/platform/ConsoleCapture.h"

namespace billingtest {
namespace {

// The pointer itself is not read; initialising it registers the environment before the tests run.
// GoogleTest takes ownership of the environment, so nothing here may delete it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new jvmtest::JvmEnvironment([] {
  jvmtest::VmSetup setup;
  setup.jar = LUMORA_JAR_FILE;
  // The keys stand here without the "lumora." prefix that the setJavaProperty calls in the tests
  // write out.
  setup.properties = {{"billing.catalogue", kCatalogue}, {"network", "wifi"}, {"alert.answer", "negative"},
                      {"url.opener", "none"}};
  return setup;
}));

TEST_F(BillingTest, LocalizedPricesReachTheCatalogue) {
  EXPECT_EQ(IAPHelper::getInstance()->getCurrencyCode(), "US");
  EXPECT_EQ(IAPHelper::getInstance()->getProduct(kCoins)->getPriceString(), "$0.99");
  EXPECT_EQ(IAPHelper::getInstance()->getProduct("test.upgrade")->getPriceString(), "$2.99");
}

// A signature is a long base64 run (344 characters for a 2048-bit key).
bool holdsSignatureLikeText(const std::string& text) {
  std::size_t run = 0;
  for (char c : text) {
    // Any other character, such as a space, tab, newline, '-' or '=', sets the run back to 0, so
    // ordinary words never add up. The cast is needed because isalnum is undefined for a negative
    // char.
    run = (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/') ? run + 1 : 0;
    // The limit lies well below 344, so a signature that was cut short still counts as long as 100
    // characters of it stand together.
    if (run >= 100) return true;
  }
  return false;
}

TEST_F(BillingTest, CoinPurchaseIsPaidCheckedConsumedAndCreditedOnce) {
  const double before = coins();
  const std::int64_t serverBefore = serverPlayer()["profile"]["coin"].asInt64();
  // Has to exist before the purchase starts, or the lines printed on the way would be missing from
  // the search.
  engine::ConsoleCapture console;
  ASSERT_TRUE(buy(kCoins));
  std::string logged;
  // The newline keeps the end of one line and the start of the next from joining into one long
  // run.
  for (const std::string& line : console.lines()) logged += line + "\n";
  logged += readFile(platformFile("billing.log"));
  EXPECT_EQ(logged.find("purchaseToken"), std::string::npos) << "no purchase token in a log";
  EXPECT_FALSE(holdsSignatureLikeText(logged)) << "no signature in a log:\n" << logged;
  EXPECT_DOUBLE_EQ(coins(), before + 6000.0);
  Json::Value player = serverPlayer();
  // The server counts in hundredths of a coin: 6000.0 coins are 600000 there.
  EXPECT_EQ(player["profile"]["coin"].asInt64(), serverBefore + 600000) << "the server credits the same amount";
  // An assertion that stops the test, because the order id is read from element 0 further down.
  ASSERT_EQ(player["purchases"].size(), 1u);
  EXPECT_EQ(ownedPurchases(), 0) << "consumed";
  EXPECT_TRUE(PurchaseLedger::getDefault().pending().empty());
  const std::string order = player["purchases"][0]["orderId"].asString();
  EXPECT_TRUE(UserData::getInstance()->isOrderCredited(order));

  // The success answer again, and the same accepted order written down again, credit nothing.
  InAppStore::getInstance()->iapCallbackTransactionSuccess();
  // The ledger takes the order again although it was credited, so the user data's record of
  // credited orders has to stop the second credit. The entry must still leave the ledger, which
  // the last check shows.
  ASSERT_TRUE(PurchaseLedger::getDefault().record({order, kCoins, 0, 0}));
  InAppStore::getInstance()->creditAcceptedPurchases();
  EXPECT_DOUBLE_EQ(coins(), before + 6000.0);
  EXPECT_TRUE(PurchaseLedger::getDefault().pending().empty());
}

TEST_F(BillingTest, DirectPurchaseBuysOnceTheCatalogueIsThere) {
  const double before = coins();
  IAPHelper::getInstance()->init();  // a promotion may come before the catalogue
  IAPHelper::getInstance()->directPurchase(kCoins);
  // Waits for idle jobs as well as the coins, so the catalogue loaded next does not meet a job
  // that is still finishing.
  ASSERT_TRUE(pumpUntil([&] { return coins() == before + 6000.0 && jobsIdle(); }));
  EXPECT_TRUE(IAPHelper::getInstance()->getDirectPurchaseProductId().empty());
  // A later catalogue buys nothing more.
  loadCatalogue();
  EXPECT_DOUBLE_EQ(coins(), before + 6000.0);
  EXPECT_EQ(serverPlayer()["purchases"].size(), 1u);
}

TEST_F(BillingTest, PurchasesThatAreNotPaidCreditNothing) {
  struct Case {
    const char* mode;
    // How many more alerts of each kind the case must raise: "unavailable" adds none with
    // "Purchase failed" and one with "Install latest version".
    std::size_t failAlerts, storeAlerts;
  } cases[] = {{"cancel", 0, 0}, {"fail", 1, 0}, {"unavailable", 0, 1}};
  // Taken once for all cases, so a credit that slipped through in one of them also shows in those
  // after it.
  const double start = coins();
  for (const Case& c : cases) {
    // Counted anew for each case, since the alerts of the case before are still in the record.
    const std::size_t fails = alertsWith("Purchase failed"), stores = alertsWith("Install latest version");
    setJavaProperty("lumora.billing.mode", c.mode);
    ASSERT_TRUE(buy(kCoins)) << c.mode;
    EXPECT_DOUBLE_EQ(coins(), start) << c.mode;
    EXPECT_TRUE(jvmtest::JvmTest::eventually([&] {
      return alertsWith("Purchase failed") == fails + c.failAlerts && alertsWith("Install latest version") == stores + c.storeAlerts;
    })) << c.mode;
  }
  EXPECT_EQ(serverPlayer()["purchases"].size(), 0u);
}

// Without a signature the purchase never reaches the server: it is used up on the Java side, no
// coins come, the server lists nothing, and the player sees the failure alert.
TEST_F(BillingTest, UnsignedPurchaseIsConsumedUncheckedAndNotConfirmed) {
  setJavaProperty("lumora.billing.mode", "unsigned");
  const std::size_t fails = alertsWith("Purchase failed");
  const double start = coins();
  ASSERT_TRUE(buy(kCoins));
  EXPECT_DOUBLE_EQ(coins(), start);
  EXPECT_EQ(ownedPurchases(), 0) << "consumed without a check";
  EXPECT_EQ(serverPlayer()["purchases"].size(), 0u);
  EXPECT_TRUE(eventually([&] { return alertsWith("Purchase failed") == fails + 1; })) << "kind 3: not confirmed";
}

TEST_F(BillingTest, PurchasePaidWhileTheServerIsDownIsCreditedByTheNextResume) {
  const std::size_t fails = alertsWith("Purchase failed");
  const double start = coins();
  ASSERT_EQ(server_->stop(), 0);
  ASSERT_TRUE(buy(kCoins));
  EXPECT_DOUBLE_EQ(coins(), start);
  // The resume further down can find the purchase only because it is still owned; consuming it
  // here would lose what the player paid for.
  EXPECT_EQ(ownedPurchases(), 1) << "stays open";
  EXPECT_TRUE(eventually([&] { return alertsWith("Purchase failed") == fails + 1; }));

  ASSERT_TRUE(server_->start()) << server_->log();
  CommonIAPHelper::getSingleton()->resumePurchase();
  // The credit arrives while the test pumps. The settle after it lets the remaining work end
  // before the owned purchases are counted.
  ASSERT_TRUE(pumpUntil([&] { return coins() == start + 6000.0; }));
  ASSERT_TRUE(settle());
  EXPECT_EQ(ownedPurchases(), 0);
  EXPECT_EQ(serverPlayer()["purchases"].size(), 1u);

  // a later resume finds nothing more
  CommonIAPHelper::getSingleton()->resumePurchase();
  // Gives a second credit time to arrive before the balance is compared.
  ASSERT_TRUE(settle());
  EXPECT_DOUBLE_EQ(coins(), start + 6000.0);
}

TEST_F(BillingTest, PurchaseTheServerCannotTakeFromThisPlayerYetStaysForTheNextResume) {
  const double start = coins();
  const int player = UserData::getInstance()->getUserId();
  // The server now gets a request under an id it refuses, so the purchase is paid but neither
  // credited nor consumed.
  UserData::getInstance()->setUserId(player + 1000);  // not the device's player
  ASSERT_TRUE(buy(kCoins));
  EXPECT_DOUBLE_EQ(coins(), start);
  EXPECT_EQ(ownedPurchases(), 1) << "a refused request does not consume the purchase";

  // The id has to be back before the resume, which sends the same purchase to the server again.
  UserData::getInstance()->setUserId(player);
  CommonIAPHelper::getSingleton()->resumePurchase();
  ASSERT_TRUE(pumpUntil([&] { return coins() == start + 6000.0; }));
  ASSERT_TRUE(settle());
  EXPECT_EQ(ownedPurchases(), 0);
}

// Calls a static native of Java2CppJni the way the Java half does.
void callConsumeFinished(int code, const std::string& data) {
  JNIEnv* e = nullptr;
  // A failure here leaves only this helper; the calling test goes on.
  ASSERT_TRUE(EngineJavaAccess::getEnv(&e));
  jclass cls = e->FindClass("com/dalvoro/qmFramework/iab/Java2CppJni");
  // The signature stands for an int and a String with no result. It must match the Java
  // declaration exactly, or the lookup gives null.
  jmethodID m = e->GetStaticMethodID(cls, "onConsumeFinished", "(ILjava/lang/String;)V");
  jstring text = e->NewStringUTF(data.c_str());
  e->CallStaticVoidMethod(cls, m, code, text);
  EXPECT_FALSE(e->ExceptionCheck());
  // A native thread does not return to Java, where local references would be released, so they are
  // deleted by hand.
  e->DeleteLocalRef(text);
  e->DeleteLocalRef(cls);
}

TEST_F(BillingTest, ConsumeAnswerForAnotherPurchaseLeavesTheWaitingOneWaiting) {
  // With "hold" the Java half logs a request but does not answer it, which leaves the order of the
  // answers to the test.
  setJavaProperty("lumora.billing.answers", "hold");
  const std::size_t asked = linesWith("billing.log", "\tconsume\n");
  // consumePurchase blocks until its answer comes, so it needs a thread of its own while this one
  // plays the Java side.
  auto result = std::async(std::launch::async, [] { return CommonIAPHelper::getSingleton()->consumePurchase("{\"orderId\":\"A\"}"); });
  // The request must be out before the answer for B is sent; otherwise B might arrive with nobody
  // waiting and prove nothing.
  ASSERT_TRUE(eventually([&] { return linesWith("billing.log", "\tconsume\n") == asked + 1; }));
  callConsumeFinished(1, "{\"orderId\":\"B\"}");
  // A timeout is the wanted result: the call for A is still blocked after B was answered.
  EXPECT_EQ(result.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  callConsumeFinished(1, "{\"orderId\":\"A\"}");
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // The 1 is the code sent with A's own answer.
  EXPECT_EQ(result.get(), 1);
}

// The two other answers, as the Java half gives them: a purchase that was cancelled, and an
// empty list of owned purchases.
void callPurchaseCancelled() {
  JNIEnv* e = nullptr;
  ASSERT_TRUE(EngineJavaAccess::getEnv(&e));
  jclass cls = e->FindClass("com/dalvoro/qmFramework/iab/Java2CppJni");
  jmethodID m = e->GetStaticMethodID(cls, "onPurchaseFinished", "(ILjava/lang/String;Ljava/lang/String;)V");
  jstring empty = e->NewStringUTF("");
  // Code 2 reports the cancellation. Both text arguments share one reference, so it is deleted
  // once.
  e->CallStaticVoidMethod(cls, m, 2, empty, empty);
  EXPECT_FALSE(e->ExceptionCheck());
  e->DeleteLocalRef(empty);
  e->DeleteLocalRef(cls);
}

void callNothingOwned() {
  JNIEnv* e = nullptr;
  ASSERT_TRUE(EngineJavaAccess::getEnv(&e));
  jclass cls = e->FindClass("com/dalvoro/qmFramework/iab/Java2CppJni");
  jmethodID m = e->GetStaticMethodID(cls, "onListPurchasedFinished", "(I[Ljava/lang/String;[Ljava/lang/String;)V");
  jclass stringClass = e->FindClass("java/lang/String");
  // An array of length 0, not null, and still in need of an element class. It serves for both
  // lists.
  jobjectArray none = e->NewObjectArray(0, stringClass, nullptr);
  e->CallStaticVoidMethod(cls, m, 1, none, none);
  EXPECT_FALSE(e->ExceptionCheck());
  e->DeleteLocalRef(none);
  e->DeleteLocalRef(stringClass);
  e->DeleteLocalRef(cls);
}

// A catalogue answer arriving during a purchase asks for a resume; the resume lists what the
// player owns only after the purchase has ended, so it can never take (and consume) the
// purchase being finished.
TEST_F(BillingTest, ResumeAskedDuringAPurchaseWaitsUntilThePurchaseEnds) {
  setJavaProperty("lumora.billing.answers", "hold");
  const std::size_t purchases = linesWith("billing.log", "\tpurchase\t");
  const std::size_t lists = linesWith("billing.log", "\tlistPurchased\n");
  CommonIAPHelper::getSingleton()->buyProduct(kCoins);
  ASSERT_TRUE(eventually([&] { return linesWith("billing.log", "\tpurchase\t") == purchases + 1; }));
  CommonIAPHelper::getSingleton()->resumePurchase();
  // Shows that the resume has begun, so the missing list request below means that it waits and not
  // that it was never started.
  ASSERT_TRUE(ResumePurchaseRunnable::isRunning());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(linesWith("billing.log", "\tlistPurchased\n"), lists) << "listed while the purchase runs";

  // Ends the purchase, which lets the waiting resume go on to its list request.
  callPurchaseCancelled();
  ASSERT_TRUE(eventually([&] { return linesWith("billing.log", "\tlistPurchased\n") == lists + 1; }));
  // The list request is held as well; without this answer the resume would not end and settle
  // could not succeed.
  callNothingOwned();
  ASSERT_TRUE(settle());
}

// The price, purchase and resume jobs share the one bridge object and may call it at once:
// each call runs in its own thread's environment (-Xcheck:jni stops the VM on a call made with
// another thread's).
TEST_F(BillingTest, BridgeCalledFromSeveralWorkersAtOnceUsesEachThreadsEnvironment) {
  setJavaProperty("lumora.billing.answers", "hold");
  const std::size_t lists = linesWith("billing.log", "\tlistPurchased\n");
  constexpr int kWorkers = 4, kCalls = 150;
  std::vector<std::future<int>> workers;
  for (int w = 0; w < kWorkers; ++w)
    workers.push_back(std::async(std::launch::async, [] {
      int called = 0;
      // Each successful call adds 1, so a worker that lost none returns 150.
      for (int i = 0; i < kCalls; ++i) called += Cpp2JavaJni::listPurchased(CommonIAPHelper::getSingleton()->getBridge());
      return called;
    }));
  for (auto& w : workers) EXPECT_EQ(w.get(), kCalls);
  // 4 workers with 150 calls each must leave 600 new lines, so no call is lost between the
  // threads.
  EXPECT_EQ(linesWith("billing.log", "\tlistPurchased\n"), lists + kWorkers * kCalls);
}

TEST_F(BillingTest, TestNativeAnswersValuePlus111) {
  JNIEnv* e = env();
  jclass cls = e->FindClass("com/dalvoro/qmFramework/iab/Java2CppJni");
  jmethodID m = e->GetStaticMethodID(cls, "test", "(I)I");
  // 5 + 111 = 116.
  EXPECT_EQ(e->CallStaticIntMethod(cls, m, 5), 116);
  e->DeleteLocalRef(cls);
}

}  // namespace
}  // namespace billingtest
