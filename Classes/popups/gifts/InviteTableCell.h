/*
 * Builds a friend row around the "btnPopupInvite" button and the given action, and gives null when
 * the inherited row setup fails.
 */
#pragma once

#include "Classes/popups/gifts/FriendTableCell.h"

// A row of the invite list.
class InviteTableCell : public FriendTableCell {
 public:
  static engine::RefPtr<InviteTableCell> create(int touchPriority, Action invite) {
    auto cell = engine::RefPtr<InviteTableCell>::adopt(new InviteTableCell());
    if (!cell->initFriendRow("btnPopupInvite", touchPriority, std::move(invite))) return nullptr;
    return cell;
  }
};
