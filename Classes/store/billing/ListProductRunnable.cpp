/*
 * Carries one price request from the catalogue's ids to a main-thread task. The constructor
 * registers the job in the instance pointer, through which deliver finds it; work sends the ids,
 * waits, and parses the answer if its code is 1. The task is posted on failure too, then with an
 * empty product list. Where both locks are needed, instanceMutex is taken before the job's mutex_,
 * and new code must keep that order.
 */
#include "Classes/store/billing/ListProductRunnable.h"

#include <json/reader.h>
#include <json/value.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include "Classes/platform/tasks/ListProductUiTask.h"
#include "Classes/store/billing/CommonIAPHelper.h"
#include "Classes/store/billing/Cpp2JavaJni.h"
#include "QMFoundation/QMThread/GLDispatcher.h"
#include "engine/platform/Console.h"

namespace {
std::mutex instanceMutex;
ListProductRunnable* instance = nullptr;
}  // namespace

ListProductRunnable::ListProductRunnable(std::vector<std::string> productIds,
                                         ZederaRoza::IAPCallbackDelegateInterface* target)
    : target_(target), requestedIds_(std::move(productIds)) {
  std::lock_guard<std::mutex> lock(instanceMutex);
  // Set before the thread starts, so isRunning is already true when CommonIAPHelper releases its
  // start mutex.
  instance = this;
}

ListProductRunnable::~ListProductRunnable() {
  std::lock_guard<std::mutex> lock(instanceMutex);
  if (instance == this) instance = nullptr;
}

bool ListProductRunnable::isRunning() {
  std::lock_guard<std::mutex> lock(instanceMutex);
  return instance != nullptr;
}

void ListProductRunnable::deliver(int resultCode, std::vector<std::string> productIds,
                                  std::vector<std::string> details) {
  // Held until the answer is stored: the destructor needs the same mutex, so the job can't be
  // destroyed while it is being written to. An answer that finds no job is dropped.
  std::lock_guard<std::mutex> lock(instanceMutex);
  if (instance == nullptr) return;
  std::lock_guard<std::mutex> jobLock(instance->mutex_);
  instance->resultCode_ = resultCode;
  instance->productIds_ = std::move(productIds);
  instance->details_ = std::move(details);
  instance->answered();
}

std::vector<StoreProduct> ListProductRunnable::parseProducts(const std::vector<std::string>& productIds,
                                                             const std::vector<std::string>& details,
                                                             std::string& currency) {
  std::vector<StoreProduct> products;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  // The shorter list sets the limit, so an id without a detail, or the reverse, is left out.
  const std::size_t n = std::min(productIds.size(), details.size());
  for (std::size_t i = 0; i < n; ++i) {
    Json::Value detail;
    const std::string& text = details[i];
    if (!reader->parse(text.data(), text.data() + text.size(), &detail, nullptr) || !detail.isObject()) {
      engine::Console::log("ListProductRunnable::run; json error");
      break;
    }
    const Json::Value& price = detail["price"];
    const std::string p = price.isString() ? price.asString() : std::string();
    const std::size_t digit = p.find_first_of("0123456789");
    std::size_t k = 0;
    // In "US 0.99" the first digit is at 3, so k is 2: the currency is "US" and the text " 0.99",
    // which strtof reads as 0.99. With no digit, or one at 0, k stays 0 and the text is kept
    // whole.
    if (digit != std::string::npos && digit > 0) k = digit - 1;
    if (i == 0) currency = p.substr(0, k);
    StoreProduct product;
    product.productId = productIds[i];
    product.priceText = p.substr(k);
    // Only the leading number counts: a text starting with a currency sign reads as 0.
    product.priceValue = std::strtof(product.priceText.c_str(), nullptr);
    products.push_back(std::move(product));
  }
  return products;
}

void ListProductRunnable::work() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!Cpp2JavaJni::listProduct(CommonIAPHelper::getSingleton()->getBridge(), requestedIds_)) {
      // No answer follows a failed call, so the wait is skipped; -2 marks this case and 0 a
      // time-out.
      resultCode_ = -2;
    } else if (!waitForAnswer(lock)) {
      resultCode_ = 0;
    }
  }
  // Stays "$" unless a first product is read, which replaces it even with an empty text.
  std::string currency = "$";
  std::vector<StoreProduct> products;
  if (resultCode_ == 1) products = parseProducts(productIds_, details_, currency);
  qmthread::GLDispatcher::sharedGLDispatcher()->AddTask(
      std::make_shared<ListProductUiTask>(std::move(products), target_, currency, resultCode_));
}
