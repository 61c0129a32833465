#pragma once

#include <string>
#include <vector>

#include "Classes/store/IAPCallbackDelegateInterface.h"
#include "Classes/store/StoreProduct.h"
#include "Classes/store/billing/BillingJob.h"

// The billing job that asks the Java half for the localized prices of the catalogue's
// products and hands them to the store (a ListProductUiTask for InAppStore::updatePrice).
// At most one runs; CommonIAPHelper starts it on the main thread with the catalogue's ids.
class ListProductRunnable : public BillingJob {
 public:
  ListProductRunnable(std::vector<std::string> productIds, ZederaRoza::IAPCallbackDelegateInterface* target);
  ~ListProductRunnable() override;

  void setTarget(ZederaRoza::IAPCallbackDelegateInterface* target) { target_ = target; }
  ZederaRoza::IAPCallbackDelegateInterface* getTarget() const { return target_; }

  static bool isRunning();
  // The native onListProductFinished: wakes the running job with the answer.
  static void deliver(int resultCode, std::vector<std::string> productIds, std::vector<std::string> details);

  // The products of the billing service's answer, in order, each detail a JSON object whose
  // "price" is the localized price text. The currency is what the first price shows before
  // its amount ("US" of "US$0.99", whose text becomes "$0.99"); a price that starts with a
  // digit or has none has no currency part. A detail that is not JSON ends the list there.
  static std::vector<StoreProduct> parseProducts(const std::vector<std::string>& productIds,
                                                 const std::vector<std::string>& details, std::string& currency);

 protected:
  void work() override;

 private:
  ZederaRoza::IAPCallbackDelegateInterface* target_;
  int resultCode_ = 0;
  std::vector<std::string> requestedIds_;
  std::vector<std::string> productIds_;
  std::vector<std::string> details_;
};
