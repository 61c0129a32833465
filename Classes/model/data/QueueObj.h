#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// One row of the offline progress queue in memory: a profile record (coin and experience
// change, room experience, transaction id in the action text) or a room record (room id
// and action). Made by UserDataQueue::getFromQueue on the main thread.
class QueueObj : public engine::Ref {
 public:
  enum QueueType { kProfile = 1, kRoom = 2 };

  static engine::RefPtr<QueueObj> create() { return engine::makeInitialised<QueueObj>(); }
  virtual bool init() { return true; }

  virtual int getQueueId() const { return queueId_; }
  virtual void setQueueId(int id) { queueId_ = id; }
  virtual int getRoomId() const { return roomId_; }
  virtual void setRoomId(int id) { roomId_ = id; }
  virtual double getRoomExp() const { return roomExp_; }
  virtual void setRoomExp(double exp) { roomExp_ = exp; }
  virtual double getCoin() const { return coin_; }
  virtual void setCoin(double coin) { coin_ = coin; }
  virtual double getUserExp() const { return userExp_; }
  virtual void setUserExp(double exp) { userExp_ = exp; }
  virtual const std::string& getRoomAction() const { return roomAction_; }
  virtual void setRoomAction(const std::string& action) { roomAction_ = action; }
  // 1 profile, 2 room; any other value is kept as read.
  virtual int getQueueType() const { return queueType_; }
  virtual void setQueueType(int type) { queueType_ = type; }

 protected:
  QueueObj() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  int queueId_ = 0;
  int roomId_ = 0;
  double roomExp_ = 0.0;
  double coin_ = 0.0;
  double userExp_ = 0.0;
  std::string roomAction_;
  int queueType_ = 0;
};
