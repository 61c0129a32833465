#pragma once

#include <json/value.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "Classes/achievement/AchievementHelper.h"
#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerCallback.h"
#include "Classes/network/GameServerDispatcher.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/network/JsonHelper.h"
#include "Classes/store/IAPHelper.h"
#include "Classes/store/InAppStore.h"
#include "Classes/store/billing/ListProductRunnable.h"
#include "Classes/store/billing/PurchaseLedger.h"
#include "Classes/store/billing/PurchaseRunnable.h"
#include "Classes/store/billing/ResumePurchaseRunnable.h"
#include "LumoraServerProcess.h"
#include "QMFoundation/QMThread/GLDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ProductSettings.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameSave.h"
#include "tests/java/support/JvmTestSupport.h"

namespace billingtest {

constexpr const char* kCatalogue = LUMORA_SOURCE_DIR "/tests/server/data/catalogue.json";
constexpr const char* kCoins = "test.coins";  // 500000 content + 100000 bonus: 6000 coins

// Counts the calls of a server request's callback.
class Caller : public engine::Ref {
 public:
  static engine::RefPtr<Caller> create() { return engine::RefPtr<Caller>::adopt(new Caller()); }
  void onAnswer(engine::Ref*) { ++calls; }
  int calls = 0;
};

// Makes the billing key pair of the Java half in `folder` (BillingKeys.main) and returns the
// public key's file.
inline std::string makeBillingKeys(JNIEnv* env, const std::string& folder) {
  jclass keys = env->FindClass("com/dalvoro/qmFramework/iab/BillingKeys");
  jmethodID main = env->GetStaticMethodID(keys, "main", "([Ljava/lang/String;)V");
  jclass stringClass = env->FindClass("java/lang/String");
  jstring dir = env->NewStringUTF(folder.c_str());
  jobjectArray args = env->NewObjectArray(1, stringClass, dir);
  env->CallStaticVoidMethod(keys, main, args);
  if (env->ExceptionCheck()) env->ExceptionClear();
  env->DeleteLocalRef(args);
  env->DeleteLocalRef(dir);
  env->DeleteLocalRef(stringClass);
  env->DeleteLocalRef(keys);
  return folder + "/billing-public.pem";
}

// One player of the reference server (its own device) with the catalogue loaded, the main
// loop ticked by the test, and the billing service's setting reset to paying.
class BillingTest : public jvmtest::JvmTest {
 protected:
  // The part of a scenario this program plays when another test started it (empty: a test
  // of its own), and the server that test runs.
  static std::string childStage() {
    const char* stage = std::getenv("LUMORA_BILLING_CHILD");
    return stage != nullptr ? stage : "";
  }

  static void SetUpTestSuite() {
    if (!childStage().empty()) {
      const char* url = std::getenv("LUMORA_BILLING_SERVER_URL");
      url_ = url != nullptr ? url : "";
      return;
    }
    JNIEnv* e = nullptr;
    ASSERT_TRUE(EngineJavaAccess::getEnv(&e));
    std::filesystem::create_directories(jvmtest::writableDir() / "platform");
    const std::string key = makeBillingKeys(e, (jvmtest::writableDir() / "platform").string());
    server_ = new LumoraServerProcess();
    server_->setCatalogue(kCatalogue);
    server_->setExtraArguments({"--billing-key=" + key});
    ASSERT_TRUE(server_->start()) << server_->log();
    url_ = server_->url();
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    JvmTest::SetUp();
    ASSERT_FALSE(url_.empty());
    std::error_code ignored;
    if (childStage().empty())
      for (const char* f : {"purchases.db", "purchases.db-wal", "purchases.db-shm", "platform/billing-purchases.json"})
        std::filesystem::remove(jvmtest::writableDir() / f, ignored);
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A profile of its own for each test (the store keeps what it read in memory).
    engine::UserDefault::getInstance()->setFilePath((jvmtest::writableDir() / ("profile-" + test + ".plist")).string());
    setJavaProperty("lumora.billing.catalogue", kCatalogue);
    setJavaProperty("lumora.billing.mode", nullptr);
    setJavaProperty("lumora.billing.answers", nullptr);
    setJavaProperty("lumora.network", "wifi");
    resetGame();
    engine::FileUtils::getInstance()->setSearchPaths({std::string(LUMORA_SOURCE_DIR) + "/content/"});
    engine::ProductSettings::getInstance()->reloadForTesting("");
    engine::ProductSettings::getInstance()->registerDefault("serverUrl", engine::Value(url_));
    const std::string device = "billing-" + test;
    GameServerHelper::setDeviceFactsSource([device] { return GameServerHelper::DeviceFacts{device, "1.0", "13", "Test"}; });
    GameServerHelper::setLoginCheck([] { return false; });
    qmthread::GLDispatcher::sharedGLDispatcher()->Initialize();
    InAppStore::getInstance();
    // "Supporter" (a first purchase) is held already, so a purchase credits its coins alone.
    for (const AchievementDefinition& a : AchievementHelper::definitions("group21"))
      UserData::getInstance()->setIsAchievementComplete(a.achievementId, true);
    login();
    loadCatalogue();
  }

  void TearDown() override {
    settle();
    resetGame();
    JvmTest::TearDown();
  }

  static void resetGame() {
    engine::HttpClient::getInstance()->cancelAll();
    GameServerDispatcher::destroyInstance();
    qmthread::GLDispatcher::sharedGLDispatcher()->Clear();
    engine::Director::getInstance().resetForTesting();
    GameServerHelper::setDeviceFactsSource({});
    GameServerHelper::setLoginCheck({});
    IAPHelper::getInstance()->init();
    GameUtils::GameConfigs::clean();
    UserData::destory();
    GameUtils::GameSave::destory();
  }

  // Ticks the main loop (0.1 s of game time a frame) until the condition holds.
  static bool pumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    GameServerDispatcher::getInstance();
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine::Director::getInstance().tick(0.1f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  static bool jobsIdle() {
    return !ListProductRunnable::isRunning() && !PurchaseRunnable::isRunning() && !ResumePurchaseRunnable::isRunning() &&
           qmthread::GLDispatcher::sharedGLDispatcher()->PendingTaskCount() == 0 &&
           engine::HttpClient::getInstance()->pendingCount() == 0;
  }
  // Every billing job ended and every result reached the store.
  static bool settle() { return pumpUntil(jobsIdle); }

  // Signs the device up and logs in (again, when a loaded machine let the first answer
  // time out).
  void login() {
    for (int attempt = 0; attempt < 3 && UserData::getInstance()->getUserId() <= 0; ++attempt) {
      auto caller = Caller::create();
      GameServerHelper::getInstance()->login(caller.get(), GameServerCallback::member(&Caller::onAnswer));
      ASSERT_TRUE(pumpUntil([&] { return caller->calls == 1; })) << serverLog();
      ASSERT_TRUE(pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }));
    }
    ASSERT_GT(UserData::getInstance()->getUserId(), 0) << serverLog();
  }

  void loadCatalogue() {
    IAPHelper::getInstance()->getProductList(nullptr, nullptr, true);
    ASSERT_TRUE(pumpUntil([] { return IAPHelper::getInstance()->getProduct(kCoins) != nullptr; }));
    ASSERT_TRUE(settle());
  }

  // Buys through the store as the coin shop does and waits until the purchase has ended.
  static bool buy(const std::string& productId) {
    InAppStore::getInstance()->buyProduct(productId.c_str());
    return pumpUntil([] { return InAppStore::getInstance()->productInProgress().empty() && jobsIdle(); });
  }

  static double coins() { return UserData::getInstance()->getTotalCoin(); }
  static Json::Value serverPlayer() { return server_->player(UserData::getInstance()->getUserId()); }
  // Paid purchases the billing service still holds (not consumed).
  static int ownedPurchases() {
    const std::string text = readFile(platformFile("billing-purchases.json"));
    Json::Value list = JsonHelper::parseJson(text);
    return list.isArray() ? static_cast<int>(list.size()) : 0;
  }
  static std::size_t alertsWith(const std::string& text) { return linesWith("alerts.log", text); }
  // The platform logs grow for the whole program: tests count lines from where they start.
  static std::size_t linesWith(const std::string& file, const std::string& text) {
    const std::string all = readFile(platformFile(file));
    std::size_t n = 0;
    for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
  }

  static std::string serverLog() { return server_ != nullptr ? server_->log() : std::string(); }

  static LumoraServerProcess* server_;
  static std::string url_;
};

inline LumoraServerProcess* BillingTest::server_ = nullptr;
inline std::string BillingTest::url_;

}  // namespace billingtest
