#pragma once

#include <string>
#include <vector>

#include "Classes/store/IAPCallbackDelegateInterface.h"
#include "Classes/store/StoreProduct.h"
#include "QMFoundation/QMThread/IGLTask.h"

// Carries the billing service's localized prices from the billing worker thread to the main
// thread, where Run() hands them to the store with the currency code and the result code
// (every code is delivered, failures included, so the store can react to them).
class ListProductUiTask : public qmthread::IGLTask {
public:
    ListProductUiTask(std::vector<StoreProduct> products, ZederaRoza::IAPCallbackDelegateInterface* listener,
                      std::string currency, int resultCode)
        : products_(std::move(products)), listener_(listener), currency_(std::move(currency)), resultCode_(resultCode) {}

    void Run() override;

    ZederaRoza::IAPCallbackDelegateInterface* listener() const { return listener_; }

private:
    std::vector<StoreProduct> products_;
    ZederaRoza::IAPCallbackDelegateInterface* listener_;
    std::string currency_;
    int resultCode_;
};
