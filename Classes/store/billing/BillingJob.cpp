#include "Classes/store/billing/BillingJob.h"

void BillingJob::start(const char* threadName) {
  thread_.setName(threadName);
  thread_.start(*this);
}

void BillingJob::run() {
  work();
  // The thread object goes with the job; Poco detaches a thread whose object is destroyed
  // while it still runs, and nothing below touches the job.
  delete this;
}

bool BillingJob::waitForAnswer(std::unique_lock<std::mutex>& lock) {
  return condition_.wait_for(lock, kAnswerTimeout, [this] { return answered_; });
}

void BillingJob::answered() {
  answered_ = true;
  condition_.notify_all();
}

std::mutex& BillingJob::ownedPurchasesMutex() {
  static std::mutex m;
  return m;
}
