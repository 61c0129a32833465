#include "Classes/store/billing/CommonIAPHelper.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <memory>
#include <vector>

#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/network/data/ProductItemObj.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/store/IAPHelper.h"
#include "Classes/store/billing/Cpp2JavaJni.h"
#include "Classes/store/billing/ListProductRunnable.h"
#include "Classes/store/billing/PurchaseLedger.h"
#include "Classes/store/billing/PurchaseRunnable.h"
#include "Classes/store/billing/ResumePurchaseRunnable.h"
#include "Classes/platform/tasks/CIapUpdateUiTask.h"
#include "QMFoundation/QMJavaBridge/EngineJavaAccess.h"
#include "QMFoundation/QMJavaBridge/TaskJavaBridge.h"
#include "QMFoundation/QMThread/GLDispatcher.h"
#include "engine/platform/Console.h"
#include "engine/platform/ProductSettings.h"
#include "libs/GameUtils/include/HttpRequest.h"

namespace {

ZederaRoza::IAPCallbackDelegateInterface*& delegate() {
  static ZederaRoza::IAPCallbackDelegateInterface* listener = nullptr;
  return listener;
}

bool parseJson(const std::string& text, Json::Value& out) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  return reader->parse(text.data(), text.data() + text.size(), &out, nullptr);
}

std::string stringMember(const Json::Value& object, const char* key) {
  if (!object.isObject()) return std::string();
  const Json::Value& v = object[key];
  return v.isString() ? v.asString() : std::string();
}

}  // namespace

CommonIAPHelper* CommonIAPHelper::getSingleton() {
  static CommonIAPHelper* instance = new CommonIAPHelper();
  return instance;
}

CommonIAPHelper::CommonIAPHelper() : bridge_(std::make_unique<TaskJavaBridge>()) {}

void CommonIAPHelper::setCallBackDelegate(ZederaRoza::IAPCallbackDelegateInterface* listener) {
  delegate() = listener;
}

ZederaRoza::IAPCallbackDelegateInterface* CommonIAPHelper::getCallBackDelegate() { return delegate(); }

PurchaseContext CommonIAPHelper::captureContext() {
  PurchaseContext context;
  UserData* user = UserData::getInstance();
  context.userId = user->getUserId();
  context.deviceId = user->getDeviceId();
  context.userAgent = user->getUserAgent();
  context.serverUrl = GameServerHelper::getServerUrl();
  if (RefArray* products = IAPHelper::getInstance()->getProductList()) {
    for (std::size_t i = 0; i < products->count(); ++i) {
      const ShopItemObj* item = products->at<ShopItemObj>(i);
      if (item == nullptr) continue;
      const ProductItemObj* first = item->getProductContent() ? item->getProductContent()->at<ProductItemObj>(0) : nullptr;
      context.grants[item->getAppleProductId()] = first != nullptr ? first->getItemId() : 0;
    }
  }
  if (KVScene* scene = KVScene::getRunningKVScene()) context.roomId = scene->getPurchaseRoomId();
  if (context.roomId > 0) context.roomLevel = user->getRoomLevel(context.roomId);
  context.ledgerPath = PurchaseLedger::getDefault().path();
  return context;
}

// Without the Java half (a program that never started the VM) there is no billing service
// to ask; price and resume requests are skipped, and a purchase ends at once as unavailable.
static bool hasJavaHalf() { return EngineJavaAccess::getJavaVM() != nullptr; }

void CommonIAPHelper::getLocalizedPrice(ZederaRoza::IAPCallbackDelegateInterface* target) {
  if (!hasJavaHalf()) return;
  std::lock_guard<std::mutex> lock(startMutex_);
  if (ListProductRunnable::isRunning()) {
    engine::Console::log("CommonIAPHelper::getLocalizedPrice; ListProductRunnable is running; ignore");
    return;
  }
  (new ListProductRunnable(IAPHelper::getInstance()->getProductIdList(), target))->start("billing-prices");
}

void CommonIAPHelper::buyProduct(const std::string& productId) {
  if (!hasJavaHalf()) {
    qmthread::GLDispatcher::sharedGLDispatcher()->AddTask(
        std::make_shared<CIapUpdateUiTask>(getCallBackDelegate(), CIapUpdateUiTask::Fail, "No billing service", -2));
    return;
  }
  std::lock_guard<std::mutex> lock(startMutex_);
  if (PurchaseRunnable::isRunning()) return;
  auto* job = new PurchaseRunnable(captureContext());
  job->setProductId(productId);
  job->start("billing-purchase");
}

void CommonIAPHelper::resumePurchase() {
  if (!hasJavaHalf()) return;
  std::lock_guard<std::mutex> lock(startMutex_);
  if (ResumePurchaseRunnable::isRunning()) return;
  (new ResumePurchaseRunnable(captureContext()))->start("billing-resume");
}

int CommonIAPHelper::verifyAndConsumePurchase(const std::string& purchaseData, const std::string& signature,
                                              bool consume, const PurchaseContext& context) {
  if (signature.empty()) {
    // Nothing the server could check: the purchase is finished without a grant.
    if (consume) consumePurchase(purchaseData);
    return kNotConsumed;
  }
  Json::Value purchase;
  parseJson(purchaseData, purchase);
  const std::string productId = stringMember(purchase, "productId");
  // A product the catalogue does not know is checked as a coin product (room 0, level 0).
  const auto grant = context.grants.find(productId);
  const int itemId = grant != context.grants.end() ? grant->second : 0;
  int roomId = 0;
  int newRoomLevel = 0;
  if (itemId == 3) {
    roomId = context.roomId;
    newRoomLevel = context.roomLevel + 1;
  } else if (itemId == 4) {
    roomId = context.roomId;
  }

  Json::Value data(Json::objectValue);
  data["userId"] = context.userId;
  data["deviceId"] = context.deviceId;
  data["signature"] = signature;
  data["purchaseData"] = purchaseData;
  data["productId"] = productId;
  data["roomId"] = roomId;
  data["newRoomLevel"] = newRoomLevel;
  Json::Value body(Json::objectValue);
  body["requestCode"] = "PURCHASE__ANDROID";
  body["data"] = data;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";

  GameUtils::HttpRequest request;
  request.setUrl(context.serverUrl + "/purchase");
  request.setPostData(Json::writeString(writer, body));
  request.addHeaders("Content-Type: application/json");
  request.addHeaders("Expect:");
  request.addHeaders("User-Agent: " + context.userAgent);
  request.setMaxResponseBytes(kMaxAnswerBytes);
  const int transport = request.doPost();

  // Only the server's refusal of the purchase itself ("PURCHASE__...") consumes it; an answer
  // that is no envelope (a proxy's error page) or refuses the request (a player the server
  // does not know yet) is treated like no answer, so the purchase stays for the next resume
  // instead of being consumed without a grant.
  int a = 0;
  std::string orderId;
  Json::Value answer;
  if (transport == 0 && parseJson(request.getResponse(), answer) && answer.isObject() && answer["result"].isString()) {
    const Json::Value& status = answer["data"].isObject() ? answer["data"]["status"] : Json::Value();
    const std::string result = answer["result"].asString();
    if (result == "OK" && status.isInt() && status.asInt() == 0) {
      a = 1;
      orderId = stringMember(answer, "orderId");
      if (orderId.empty()) orderId = stringMember(answer["data"], "orderId");
      if (orderId.empty()) orderId = stringMember(purchase, "orderId");
    } else if (result.rfind("PURCHASE__", 0) == 0) {
      a = 156;
      engine::Console::log("CommonIAPHelper::verifyAndConsumePurchase; refused: %s", result.c_str());
    } else {
      // The request, not the purchase, was refused (no session yet, a bad field): checked again
      // by the next resume.
      engine::Console::log("CommonIAPHelper::verifyAndConsumePurchase; not checked: %s", result.c_str());
    }
  }
  if (a == 0) return kServerUnreachable;
  if (a == 156) return consumePurchase(purchaseData) == 1 ? kRefusedAndConsumed : kRefusedNotConsumed;

  // Accepted: the grant is written down before the purchase is consumed, so a game stopped
  // at any point after this still credits it (once, by its order id).
  if (orderId.empty() || !PurchaseLedger(context.ledgerPath).record({orderId, productId, roomId, newRoomLevel}))
    return kNotConsumed;
  if (!consume) return kNotConsumed;
  return consumePurchase(purchaseData) == 1 ? kCredited : kNotConsumed;
}

int CommonIAPHelper::consumePurchase(const std::string& purchaseData) {
  std::unique_lock<std::mutex> lock(consumeMutex_);
  consumeAnswers_.erase(purchaseData);
  if (!Cpp2JavaJni::consume(bridge_.get(), purchaseData)) return -1;
  // Answers about other purchases leave this one waiting.
  const bool answered = consumeCondition_.wait_for(lock, BillingJob::kAnswerTimeout,
                                                   [&] { return consumeAnswers_.count(purchaseData) > 0; });
  if (!answered) return -1;
  const int code = consumeAnswers_[purchaseData];
  consumeAnswers_.erase(purchaseData);
  consumeResult_ = code;
  consumedPurchase_ = purchaseData;
  return code == 1 ? 1 : -1;
}

void CommonIAPHelper::onConsumeFinished(int resultCode, const std::string& purchaseData) {
  std::lock_guard<std::mutex> lock(consumeMutex_);
  consumeAnswers_[purchaseData] = resultCode;
  consumeCondition_.notify_all();
}
