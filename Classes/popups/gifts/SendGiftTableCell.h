/*
 * Builds a friend row around the "btnPopupGiftSend" button and the given action, and gives null
 * when initFriendRow() fails.
 */
#pragma once

#include "Classes/popups/gifts/FriendTableCell.h"

// A row of the send-a-gift list.
class SendGiftTableCell : public FriendTableCell {
 public:
  static engine::RefPtr<SendGiftTableCell> create(int touchPriority, Action send) {
    auto cell = engine::RefPtr<SendGiftTableCell>::adopt(new SendGiftTableCell());
    if (!cell->initFriendRow("btnPopupGiftSend", touchPriority, std::move(send))) return nullptr;
    return cell;
  }
};
