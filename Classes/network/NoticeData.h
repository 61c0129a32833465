#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// The number of gifts waiting for the player, refreshed from the server's gift list and
// shown in the lobby (GameServerSceneListener::setReceiveNotice on the running scene).
//
// Process-wide engine object (it is the target of its own gift-list request), created on
// first getInstance(). Main thread.
class NoticeData : public engine::Ref {
 public:
  static NoticeData* getInstance();

  int getReceiveNum() const { return receiveNum_; }
  void setReceiveNum(int n) { receiveNum_ = n; }
  void addReceiveNum(int n) { receiveNum_ += n; }
  void reduceReceiveNum(int n) { receiveNum_ -= n; }

  // With refresh, asks the server for the gift list and shows the count when it arrives;
  // without, shows the stored count.
  void updateReceiveTotal(bool refresh);
  void updateAll(bool refresh) { updateReceiveTotal(refresh); }
  // The gift-list answer: an engine array of GiftObj.
  void updateReceiveTotalCallback(engine::Ref* gifts);

 private:
  NoticeData() = default;
  void showOnLobby();

  int receiveNum_ = 0;
};
