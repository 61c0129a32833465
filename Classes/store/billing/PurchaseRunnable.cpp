/*
 * Takes one purchase from the payment screen to an outcome task for the store. The constructor
 * registers the job in instance, where deliver finds it, stores the Java answer under the job's
 * mutex_ and wakes work. Only result code 1 goes on to the server check; the other codes end as
 * Fail.
 */
#include "Classes/store/billing/PurchaseRunnable.h"

#include <memory>
#include <mutex>

#include "Classes/platform/tasks/CIapUpdateUiTask.h"
#include "Classes/store/billing/CommonIAPHelper.h"
#include "Classes/store/billing/Cpp2JavaJni.h"
#include "QMFoundation/QMThread/GLDispatcher.h"
#include "engine/platform/Console.h"

namespace {
std::mutex instanceMutex;
PurchaseRunnable* instance = nullptr;

void queue(int kind, const std::string& message, int code) {
  qmthread::GLDispatcher::sharedGLDispatcher()->AddTask(
      std::make_shared<CIapUpdateUiTask>(CommonIAPHelper::getCallBackDelegate(), kind, message, code));
}
}  // namespace

PurchaseRunnable::PurchaseRunnable(PurchaseContext context) : context_(std::move(context)) {
  std::lock_guard<std::mutex> lock(instanceMutex);
  instance = this;
}

// Taking instanceMutex makes destruction wait for a deliver in progress. The comparison leaves a
// newer job's registration alone.
PurchaseRunnable::~PurchaseRunnable() {
  std::lock_guard<std::mutex> lock(instanceMutex);
  if (instance == this) instance = nullptr;
}

bool PurchaseRunnable::isRunning() {
  std::lock_guard<std::mutex> lock(instanceMutex);
  return instance != nullptr;
}

// Locks instanceMutex first and the job's mutex_ second; keep that order. An answer that finds no
// job is dropped.
void PurchaseRunnable::deliver(int resultCode, std::string purchaseData, std::string signature) {
  std::lock_guard<std::mutex> lock(instanceMutex);
  if (instance == nullptr) return;
  std::lock_guard<std::mutex> jobLock(instance->mutex_);
  instance->resultCode_ = resultCode;
  instance->purchaseData_ = std::move(purchaseData);
  instance->signature_ = std::move(signature);
  instance->answered();
}

void PurchaseRunnable::work() {
  // Held for the whole job. ResumePurchaseRunnable::work takes ownedPurchasesMutex as well, so the
  // two do not process purchases side by side.
  std::lock_guard<std::mutex> owned(ownedPurchasesMutex());
  if (developerPayload_.empty()) developerPayload_ = "payload";
  {
    // Locked before the Java call, so an answer from another thread cannot be stored between the
    // call and the wait.
    std::unique_lock<std::mutex> lock(mutex_);
    if (!Cpp2JavaJni::purchase(CommonIAPHelper::getSingleton()->getBridge(), productId_, developerPayload_)) {
      resultCode_ = -2;
    } else {
      queue(CIapUpdateUiTask::Buying, "", 0);
      if (!waitForAnswer(lock)) resultCode_ = 0;
    }
  }
  if (resultCode_ != 1) {
    engine::Console::log("PurchaseRunnable::run purchase fail; _iResultCode=%d", resultCode_);
    queue(CIapUpdateUiTask::Fail, "Not paid, user cancel or error", resultCode_);
    return;
  }
  const int r = CommonIAPHelper::getSingleton()->verifyAndConsumePurchase(purchaseData_, signature_, true, context_);
  if (r == CommonIAPHelper::kCredited) {
    engine::Console::log("PurchaseRunnable::run purchase success");
    queue(CIapUpdateUiTask::Success, "", 0);
  } else if (r == CommonIAPHelper::kServerUnreachable) {
    // Reported as Fail although the player has paid; ResumePurchaseRunnable finishes such a
    // purchase later.
    queue(CIapUpdateUiTask::Fail, "Paid, connection error, retry later", 0);
  } else {
    engine::Console::log("PurchaseRunnable::run purchase error or cancelled; verifyAndConsumeResultCode=%d", r);
    queue(CIapUpdateUiTask::SuccessErr, "", 0);
  }
}
