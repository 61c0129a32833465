#pragma once

#include <string>
#include <vector>

#include "Classes/store/IAPCallbackDelegateInterface.h"
#include "Classes/store/StoreProduct.h"

// The game's store: starts purchases with the billing bridge and hears how they end.
//
// Process-wide (`getInstance()`), main thread: the billing bridge's results reach it through
// main-thread tasks. Until the purchase flow is in place it keeps what the billing service
// last reported about prices (the products, the currency code, the result code) and logs
// each purchase step it hears of.
class InAppStore : public ZederaRoza::IAPCallbackDelegateInterface {
public:
    static InAppStore* getInstance();

    void iapCallbackTransactionBuying() override;
    void iapCallbackTransactionSuccess() override;
    void iapCallbackTransactionSuccessErr() override;
    void iapCallbackTransactionFail(const char* message, int code) override;
    void iapCallbackResumeTransactionSuccess() override;

    // Starts buying a product: remembers it as the purchase in progress. The billing bridge
    // takes the purchase from here once it is in place; until then the request is logged.
    void buyProduct(const char* productId);
    const std::string& productInProgress() const { return productInProgress_; }

    // Localized prices from the billing service, with its result code (1 on success).
    void updatePrice(const std::vector<StoreProduct>& products, const std::string& currency, int resultCode);

    const std::vector<StoreProduct>& reportedProducts() const { return products_; }
    const std::string& currencyCode() const { return currency_; }
    int lastPriceResult() const { return priceResult_; }

private:
    InAppStore() = default;

    std::string productInProgress_;
    std::vector<StoreProduct> products_;
    std::string currency_;
    int priceResult_ = 0;
};
