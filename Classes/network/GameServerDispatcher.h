#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

// Holds the game-server requests waiting for the next frame in three priority queues (top,
// normal, low) and hands them to the engine's HTTP client once per frame, top first.
// Before the queues it sends one offline progress record (UserDataQueue) when user-data
// dispatch is on, and while records get no answer at all it waits longer and longer
// between attempts (1 s doubling to 60 s of game time) instead of trying every frame.
//
// Also keeps the targets whose answers are to be dropped (cancelRequests): the 100 most
// recent, retained while any request may still carry them, so a new object can never be
// mistaken for a cancelled one that had the same address.
//
// Process-wide engine node: the first getInstance() creates it and schedules update() on
// the director's scheduler (priority 0, every frame). Main thread only.
class GameServerDispatcher : public engine::Node {
 public:
  enum DispatcherQueueType { kTop = 0, kNormal = 1, kLow = 2 };

  static constexpr std::size_t kMaxCanceledTargets = 100;
  static constexpr float kFirstRetryDelay = 1.0f;
  static constexpr float kMaxRetryDelay = 60.0f;

  static GameServerDispatcher* getInstance();
  // Tests: unschedules and drops the dispatcher; the next getInstance() makes a new one on
  // the director's current scheduler.
  static void destroyInstance();

  bool init() override;

  // Queues a request unless the chosen queue already holds one with the same body, URL and
  // callback target (requests without a callback record are never merged).
  void push(int queueType, engine::RefPtr<engine::HttpRequest> request);

  void dispatchTopQueue() { dispatchQueue(kTop); }
  void dispatchNormalQueue() { dispatchQueue(kNormal); }
  void dispatchLowQueue() { dispatchQueue(kLow); }
  // Sends the oldest offline record unless one is in flight or a retry delay runs.
  void dispatchUserDataQueue();

  void update(float dt) override;

  // Drops every queued request for the target and remembers it as cancelled.
  void cancelRequests(engine::Ref* target);
  std::vector<engine::RefPtr<engine::Ref>> getCanceledTargets() const;
  void setCanceledTargets(const std::vector<engine::RefPtr<engine::Ref>>& targets);
  bool isCanceled(const engine::Ref* target) const;

  bool getDispatchUserDataQueue() const { return dispatchUserData_; }
  void setDispatchUserDataQueue(bool on) { dispatchUserData_ = on; }

  // The record in flight got no answer (no connection, time-out, error status): it goes
  // back to waiting and the next attempt waits for the retry delay.
  void userDataRequestFailed();
  // The server answered the record in flight (whatever the result): retries start over.
  void userDataRequestAnswered();
  // Seconds of game time until the next offline record may go out (0: now).
  float getUserDataRetryWait() const;

  const std::vector<engine::RefPtr<engine::HttpRequest>>& getQueue(int queueType) const;

 protected:
  GameServerDispatcher() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  void dispatchQueue(int queueType);
  void pruneCanceledTargets();
  static engine::Ref* callbackTarget(const engine::HttpRequest* request);

  std::vector<engine::RefPtr<engine::HttpRequest>> queues_[3];
  std::deque<engine::RefPtr<engine::Ref>> canceled_;
  bool dispatchUserData_ = false;
  double time_ = 0.0;
  double nextUserDataAttempt_ = 0.0;
  int userDataFailures_ = 0;
  // Kept alive while the dispatcher is scheduled on it, so destroyInstance() can always
  // unschedule, even after the director has moved to a new scheduler.
  engine::RefPtr<engine::Scheduler> scheduledOn_;
};
