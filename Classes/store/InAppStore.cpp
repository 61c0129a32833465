#include "Classes/store/InAppStore.h"

#include "engine/platform/Console.h"

InAppStore* InAppStore::getInstance() {
    static InAppStore instance;
    return &instance;
}

void InAppStore::buyProduct(const char* productId) {
    productInProgress_ = productId != nullptr ? productId : "";
    engine::Console::log("store: buy %s", productInProgress_.c_str());
}

void InAppStore::iapCallbackTransactionBuying() { engine::Console::log("store: purchase in progress"); }

void InAppStore::iapCallbackTransactionSuccess() { engine::Console::log("store: purchase succeeded"); }

void InAppStore::iapCallbackTransactionSuccessErr() {
    engine::Console::log("store: purchase succeeded but could not be confirmed");
}

void InAppStore::iapCallbackTransactionFail(const char* message, int code) {
    engine::Console::log("store: purchase failed (%d): %s", code, message != nullptr ? message : "");
}

void InAppStore::iapCallbackResumeTransactionSuccess() { engine::Console::log("store: earlier purchase restored"); }

void InAppStore::updatePrice(const std::vector<StoreProduct>& products, const std::string& currency, int resultCode) {
    priceResult_ = resultCode;
    currency_ = currency;
    if (resultCode == 1) products_ = products;
}
