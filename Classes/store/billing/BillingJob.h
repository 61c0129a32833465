#pragma once

#include <Poco/Runnable.h>
#include <Poco/Thread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

// What the three billing jobs share: a worker thread of their own, and the wait for the Java
// half's answer. A job holds its mutex across its Java call and releases it only by waiting,
// so an answer (delivered by the Java half on another thread, possibly before the call has
// returned) is stored only once the job waits for it.
//
// A job is created and started on the main thread (under CommonIAPHelper's start mutex) and
// deletes itself, with its thread, when its work ends.
class BillingJob : public Poco::Runnable {
 public:
  // How long a job waits for one answer before it gives up as if the service had failed;
  // only a service that has hung takes this long.
  static constexpr std::chrono::seconds kAnswerTimeout{300};

  void start(const char* threadName);

 protected:
  BillingJob() = default;
  ~BillingJob() override = default;

  void run() final;
  // The job's work, on its thread.
  virtual void work() = 0;

  // Waits (with `lock` on mutex_) until the answer arrived; false on time-out.
  bool waitForAnswer(std::unique_lock<std::mutex>& lock);
  // From the native: marks the answer stored (the caller holds mutex_) and wakes the job.
  void answered();
  // Held by the purchase and the resume job for their whole work: both verify and consume
  // what the player owns, and a purchase being finished must not also be taken (and
  // credited) by a resume that listed it in the meantime. Taken before mutex_.
  static std::mutex& ownedPurchasesMutex();

  std::mutex mutex_;
  std::condition_variable condition_;
  bool answered_ = false;

 private:
  Poco::Thread thread_;
};
