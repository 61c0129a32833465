#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Classes/store/IAPCallbackDelegateInterface.h"
#include "Classes/store/billing/PurchaseContext.h"

class TaskJavaBridge;

// The native side of the billing service. It starts the three kinds of billing job (prices,
// purchase, resume of unfinished purchases), each on its own worker thread that calls the
// Java half and waits for its answer; it has every paid purchase checked by the game server
// ("/purchase", a blocking request on the worker) before the purchase is consumed, and hands
// each outcome to the store as a main-thread task.
//
// Process-wide (`getSingleton()`), created on the main thread (it builds the Java bridge
// object holder there). The start operations run on the main thread; verifyAndConsumePurchase
// and consumePurchase on the workers; onConsumeFinished on the Java half's thread.
class CommonIAPHelper {
 public:
  // Results of verifyAndConsumePurchase.
  static constexpr int kCredited = 1;
  static constexpr int kServerUnreachable = 0;
  static constexpr int kRefusedAndConsumed = -1;
  static constexpr int kNotConsumed = -2;
  static constexpr int kRefusedNotConsumed = -3;
  // The server's answer to "/purchase" is read up to this size; a longer one is a failed
  // transfer.
  static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

  static CommonIAPHelper* getSingleton();

  static void setCallBackDelegate(ZederaRoza::IAPCallbackDelegateInterface* delegate);
  static ZederaRoza::IAPCallbackDelegateInterface* getCallBackDelegate();

  void getLocalizedPrice(ZederaRoza::IAPCallbackDelegateInterface* target);
  void buyProduct(const std::string& productId);
  void resumePurchase();

  // Worker thread. 1 checked and consumed (the grant is in the purchase ledger); 0 server
  // unreachable (kept for the next resume); -1 refused and consumed; -2 not consumed or not
  // checkable; -3 refused and the consumption failed.
  int verifyAndConsumePurchase(const std::string& purchaseData, const std::string& signature, bool consume,
                               const PurchaseContext& context);
  // Worker thread: asks the Java half to consume and waits for the answer about this very
  // purchase. 1 consumed, -1 otherwise.
  int consumePurchase(const std::string& purchaseData);
  void onConsumeFinished(int resultCode, const std::string& purchaseData);

  // Main thread: the player, the server address, the catalogue's grants and the room the
  // store would credit a room product to, as the worker jobs need them.
  static PurchaseContext captureContext();

  TaskJavaBridge* getBridge() const { return bridge_.get(); }

 private:
  CommonIAPHelper();

  std::condition_variable consumeCondition_;
  std::mutex consumeMutex_;
  int consumeResult_ = 0;
  std::string consumedPurchase_;
  // Answers of the Java half by purchase data, so two consumptions waiting at once each get
  // their own.
  std::map<std::string, int> consumeAnswers_;
  std::unique_ptr<TaskJavaBridge> bridge_;
  std::mutex startMutex_;
};
