#pragma once

#include <string>
#include <vector>

#include "Classes/store/billing/BillingJob.h"
#include "Classes/store/billing/PurchaseContext.h"

// The billing job that finishes purchases paid earlier and not consumed (the server was
// unreachable, or the game stopped in between): each is checked by the server and consumed,
// and each one that was reports kind 5 to the store, which then credits what the purchase
// ledger holds. Started each time the catalogue arrives; at most one runs.
class ResumePurchaseRunnable : public BillingJob {
 public:
  explicit ResumePurchaseRunnable(PurchaseContext context);
  ~ResumePurchaseRunnable() override;

  static bool isRunning();
  // The native onListPurchasedFinished: wakes the running job with the answer.
  static void deliver(int resultCode, std::vector<std::string> purchaseData, std::vector<std::string> signatures);

 protected:
  void work() override;

 private:
  int resultCode_ = 0;
  std::vector<std::string> purchaseData_;
  std::vector<std::string> signatures_;
  PurchaseContext context_;
};
