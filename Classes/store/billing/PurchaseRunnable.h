#pragma once

#include <string>

#include "Classes/store/billing/BillingJob.h"
#include "Classes/store/billing/PurchaseContext.h"

// The billing job of one purchase: the Java half's payment screen, the server check, the
// consumption, and the outcome for the store as a main-thread task (kind 1 when the payment
// screen is up, then 2 checked and consumed, 3 paid but refused or not confirmed, 4 not paid
// or the server unreachable). At most one runs; CommonIAPHelper starts it.
class PurchaseRunnable : public BillingJob {
 public:
  explicit PurchaseRunnable(PurchaseContext context);
  ~PurchaseRunnable() override;

  void setProductId(const std::string& productId) { productId_ = productId; }
  const std::string& getProductId() const { return productId_; }

  static bool isRunning();
  // The native onPurchaseFinished: wakes the running job with the answer.
  static void deliver(int resultCode, std::string purchaseData, std::string signature);

 protected:
  void work() override;

 private:
  int resultCode_ = 0;
  std::string purchaseData_;
  std::string signature_;
  std::string productId_ = "android.test.purchased";
  std::string developerPayload_;
  PurchaseContext context_;
};
