/*
 * Requests wait in three queues until the scheduler's next tick, when update() hands them to the
 * HTTP client. A tick first forgets cancelled targets that nothing else holds, then may turn one
 * stored offline record into a request through GameServerHelper, and last empties the queues by
 * priority. The answers reach the helper, which consults isCanceled() and reports the fate of an
 * offline record through userDataRequestFailed() or userDataRequestAnswered(). Those two move the
 * retry clock that holds back the next record.
 */
#include "Classes/network/GameServerDispatcher.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/GameServerCallback.h"
#include "Classes/network/GameServerHelper.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

// Function-local static, built at first use. It holds the owning reference, so resetting it in
// destroyInstance() gives up the dispatcher.
engine::RefPtr<GameServerDispatcher>& instance() {
  static engine::RefPtr<GameServerDispatcher> dispatcher;
  return dispatcher;
}

}  // namespace

GameServerDispatcher* GameServerDispatcher::getInstance() {
  if (!instance()) instance() = engine::makeInitialised<GameServerDispatcher>();
  return instance().get();
}

void GameServerDispatcher::destroyInstance() {
  if (!instance()) return;
  // The scheduled lambda captures a raw this, so it has to be unscheduled before the last
  // reference goes; otherwise the next tick would call into a freed object.
  if (instance()->scheduledOn_) {
    instance()->scheduledOn_->unscheduleUpdate(instance().get());
    instance()->scheduledOn_.reset();
  }
  instance().reset();
}

bool GameServerDispatcher::init() {
  for (auto& q : queues_) q.clear();
  canceled_.clear();
  // The dispatcher is in no scene, so it is scheduled directly and never paused.
  scheduledOn_ = engine::RefPtr<engine::Scheduler>(engine::Director::getInstance().getScheduler());
  scheduledOn_->scheduleUpdate(this, 0, [this](float dt) { update(dt); }, false);
  return true;
}

engine::Ref* GameServerDispatcher::callbackTarget(const engine::HttpRequest* request) {
  const auto* record = dynamic_cast<const GameServerCallback*>(request->getUserData());
  return record ? record->getTarget() : nullptr;
}

void GameServerDispatcher::push(int queueType, engine::RefPtr<engine::HttpRequest> request) {
  if (!request || queueType < kTop || queueType > kLow) return;
  auto& queue = queues_[queueType];
  engine::Ref* target = callbackTarget(request.get());
  // Only requests still waiting are compared. Once dispatchQueue() has taken them out, an
  // identical request is queued and sent again.
  if (target != nullptr) {
    for (const auto& queued : queue) {
      if (callbackTarget(queued.get()) == target && queued->getUrl() == request->getUrl() &&
          queued->getRequestData() == request->getRequestData())
        return;
    }
  }
  queue.push_back(std::move(request));
}

void GameServerDispatcher::dispatchQueue(int queueType) {
  // swapped out first: a handler of an earlier answer may push while we send
  std::vector<engine::RefPtr<engine::HttpRequest>> sending;
  sending.swap(queues_[queueType]);
  auto* client = engine::HttpClient::getInstance();
  for (auto& request : sending) client->send(request);
}

void GameServerDispatcher::dispatchUserDataQueue() {
  if (time_ < nextUserDataAttempt_) return;
  // No record comes back while one is in flight or when none is stored. The lock taken here ends
  // with unlock() or with the record's deletion after an OK answer.
  engine::RefPtr<QueueObj> record = UserDataQueue::getInstance()->getFromQueue();
  if (!record) return;
  GameServerHelper* helper = GameServerHelper::getInstance();
  switch (record->getQueueType()) {
    case QueueObj::kProfile: {
      // the text was written as a decimal 64-bit integer; anything else reads as 0
      std::int64_t transactionId = 0;
      try {
        // std::stoll throws for text without a number and for values beyond 64 bits; both
        // exceptions derive from std::exception and end in the catch below.
        transactionId = std::stoll(record->getRoomAction());
      } catch (const std::exception&) {
        transactionId = 0;
      }
      helper->submitProfileUpdate(record->getCoin(), record->getUserExp(),
                                  record->getRoomId(), record->getRoomExp(), transactionId);
      break;
    }
    case QueueObj::kRoom:
      helper->submitRoomUpdate(record->getRoomId(), record->getRoomAction(), true);
      break;
    default:
      // never fetched (only known types are); kept for safety should one slip through
      UserDataQueue::getInstance()->unlock();
      break;
  }
}

void GameServerDispatcher::update(float dt) {
  time_ += dt;
  pruneCanceledTargets();
  // The helper pushes the record's request into the normal queue, so doing this before the queues
  // are emptied sends it in the same frame.
  if (dispatchUserData_) dispatchUserDataQueue();
  dispatchTopQueue();
  dispatchNormalQueue();
  dispatchLowQueue();
}

void GameServerDispatcher::pruneCanceledTargets() {
  // an entry only this list holds can never be the target of a request again
  canceled_.erase(std::remove_if(canceled_.begin(), canceled_.end(),
                                 [](const engine::RefPtr<engine::Ref>& t) { return t->referenceCount() == 1; }),
                  canceled_.end());
}

void GameServerDispatcher::cancelRequests(engine::Ref* target) {
  if (target == nullptr) return;
  // A target cancelling from its destructor (its count already 0) has no request left, since
  // requests hold their target; keeping it would keep a pointer to freed memory.
  if (target->referenceCount() == 0) return;
  // Retained before the queues are purged: the requests erased below may hold the last other
  // references, and the target must outlive the pointer comparisons.
  canceled_.push_back(engine::RefPtr<engine::Ref>(target));
  if (canceled_.size() > kMaxCanceledTargets) canceled_.pop_front();
  for (auto& queue : queues_) {
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [target](const engine::RefPtr<engine::HttpRequest>& r) {
                                 return callbackTarget(r.get()) == target;
                               }),
                queue.end());
  }
}

std::vector<engine::RefPtr<engine::Ref>> GameServerDispatcher::getCanceledTargets() const {
  return {canceled_.begin(), canceled_.end()};
}

void GameServerDispatcher::setCanceledTargets(const std::vector<engine::RefPtr<engine::Ref>>& targets) {
  canceled_.assign(targets.begin(), targets.end());
  while (canceled_.size() > kMaxCanceledTargets) canceled_.pop_front();
}

bool GameServerDispatcher::isCanceled(const engine::Ref* target) const {
  if (target == nullptr) return false;
  return std::any_of(canceled_.begin(), canceled_.end(),
                     [target](const engine::RefPtr<engine::Ref>& t) { return t.get() == target; });
}

void GameServerDispatcher::userDataRequestFailed() {
  UserDataQueue::getInstance()->unlock();
  ++userDataFailures_;
  // Failure 1 waits 1 s, failure 2 waits 2 s, failure 6 waits 32 s; failure 7 would give 64 s and
  // is cut to 60 s. The exponent stops at 16, so a long outage cannot overflow the power.
  const double delay =
      std::min<double>(kMaxRetryDelay, kFirstRetryDelay * std::pow(2.0, std::min(userDataFailures_ - 1, 16)));
  nextUserDataAttempt_ = time_ + delay;
}

void GameServerDispatcher::userDataRequestAnswered() {
  userDataFailures_ = 0;
  nextUserDataAttempt_ = 0.0;
}

// Once the attempt time has passed the difference is negative, and it is reported as 0.
float GameServerDispatcher::getUserDataRetryWait() const {
  return static_cast<float>(std::max(0.0, nextUserDataAttempt_ - time_));
}

const std::vector<engine::RefPtr<engine::HttpRequest>>& GameServerDispatcher::getQueue(int queueType) const {
  // An index outside the three queues gets this shared empty vector, so the returned reference
  // stays valid.
  static const std::vector<engine::RefPtr<engine::HttpRequest>> kEmpty;
  if (queueType < kTop || queueType > kLow) return kEmpty;
  return queues_[queueType];
}
