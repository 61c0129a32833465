#pragma once

#include <string>
#include <vector>

#include "Classes/store/IAPCallbackDelegateInterface.h"
#include "Classes/store/StoreProduct.h"

class ShopItemObj;

// The purchase flow: starts a purchase with the billing bridge, hears how it ends, credits
// what the product grants, records and reports the purchase, and restores the screen.
//
// Crediting goes through the purchase ledger: every purchase the server accepted is written
// there by the billing worker, and the store credits each ledger entry whose order id the
// profile has not credited yet, writing the grant and the order id in one flush. So an
// answer, a consumption or a credit that is repeated, or a game killed between any two of
// them, credits the purchase once.
//
// Process-wide (`getInstance()`, which registers the store as the billing bridge's listener),
// main thread: the billing bridge's results reach it through main-thread tasks.
class InAppStore : public ZederaRoza::IAPCallbackDelegateInterface {
public:
    static InAppStore* getInstance();

    void iapCallbackTransactionBuying() override;
    void iapCallbackTransactionSuccess() override;
    void iapCallbackTransactionSuccessErr() override;
    void iapCallbackTransactionFail(const char* message, int code) override;
    void iapCallbackResumeTransactionSuccess() override;

    virtual void init();
    // Remembers the product, shows the loading indicator and starts the billing job.
    virtual void buyProduct(const char* productId);
    virtual void beforeBuy();
    // The end of every purchase attempt, whatever the outcome.
    virtual void afterBuy();
    // Localized prices from the billing service, with its result code (1 on success).
    virtual void updatePrice(const std::vector<StoreProduct>& products, std::string currency, int resultCode);
    // What the product grants, for the room of the running scene.
    virtual void provideContent(const char* productId);

    // Credits every purchase the server accepted and the profile has not credited yet; an
    // entry whose product the catalogue does not know (yet) waits. Needs the catalogue.
    void creditAcceptedPurchases();

    const std::string& productInProgress() const { return productInProgress_; }

private:
    InAppStore() = default;
    void provideContent(const ShopItemObj* product, const std::string& productId, int roomId);

    std::string productInProgress_;
    InAppStore* self_ = nullptr;
};
