#pragma once

#include <string>

#include "Classes/popups/gifts/GiftRowCell.h"
#include "Classes/social/FBUser.h"

// A row of the send-a-gift and invite lists: the friend's name in "textPopupGiftSend" and
// the list's button ("btnPopupGiftSend" or "btnPopupInvite").
class FriendTableCell : public GiftRowCell {
 public:
  // "textPopupGiftSend" with the friend's name, 1234 and a line break.
  void setName(const FBUser* user);

 protected:
  bool initFriendRow(const std::string& buttonResource, int touchPriority, Action action) {
    return initRow("textPopupGiftSend", buttonResource, false, touchPriority, std::move(action));
  }
};
