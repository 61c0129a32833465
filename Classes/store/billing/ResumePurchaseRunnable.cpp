/*
 * Asks the Java half for the purchases still owned and puts each through the same check as a new
 * one. As in PurchaseRunnable, deliver reaches the waiting job through instance and hands over the
 * answer under mutex_. The purchases are then handled one after another on the worker, with one
 * store task per credited purchase.
 */
#include "Classes/store/billing/ResumePurchaseRunnable.h"

#include <memory>
#include <mutex>

#include "Classes/platform/tasks/CIapUpdateUiTask.h"
#include "Classes/store/billing/CommonIAPHelper.h"
#include "Classes/store/billing/Cpp2JavaJni.h"
#include "QMFoundation/QMThread/GLDispatcher.h"

namespace {
std::mutex instanceMutex;
ResumePurchaseRunnable* instance = nullptr;
}  // namespace

ResumePurchaseRunnable::ResumePurchaseRunnable(PurchaseContext context) : context_(std::move(context)) {
  std::lock_guard<std::mutex> lock(instanceMutex);
  instance = this;
}

ResumePurchaseRunnable::~ResumePurchaseRunnable() {
  std::lock_guard<std::mutex> lock(instanceMutex);
  if (instance == this) instance = nullptr;
}

bool ResumePurchaseRunnable::isRunning() {
  std::lock_guard<std::mutex> lock(instanceMutex);
  return instance != nullptr;
}

void ResumePurchaseRunnable::deliver(int resultCode, std::vector<std::string> purchaseData,
                                     std::vector<std::string> signatures) {
  std::lock_guard<std::mutex> lock(instanceMutex);
  if (instance == nullptr) return;
  std::lock_guard<std::mutex> jobLock(instance->mutex_);
  instance->resultCode_ = resultCode;
  instance->purchaseData_ = std::move(purchaseData);
  instance->signatures_ = std::move(signatures);
  instance->answered();
}

void ResumePurchaseRunnable::work() {
  std::lock_guard<std::mutex> owned(ownedPurchasesMutex());
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // A refused call or a wait without an answer ends the job silently, with no task for the
    // store.
    if (!Cpp2JavaJni::listPurchased(CommonIAPHelper::getSingleton()->getBridge()) || !waitForAnswer(lock)) return;
  }
  if (resultCode_ != 1) return;
  CommonIAPHelper* helper = CommonIAPHelper::getSingleton();
  // Data and signatures are paired by index, so the shorter list sets the count: 3 purchases with
  // 2 signatures means 2 checks.
  const std::size_t n = std::min(purchaseData_.size(), signatures_.size());
  for (std::size_t i = 0; i < n; ++i) {
    // A purchase that is not credited is passed over and the loop goes on with the next.
    if (helper->verifyAndConsumePurchase(purchaseData_[i], signatures_[i], true, context_) ==
        CommonIAPHelper::kCredited) {
      qmthread::GLDispatcher::sharedGLDispatcher()->AddTask(std::make_shared<CIapUpdateUiTask>(
          CommonIAPHelper::getCallBackDelegate(), CIapUpdateUiTask::ResumeSuccess, "", 0));
    }
  }
}
