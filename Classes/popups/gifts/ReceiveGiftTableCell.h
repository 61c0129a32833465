#pragma once

#include "Classes/network/data/GiftObj.h"
#include "Classes/popups/gifts/GiftRowCell.h"

// A row of the gift inbox: who sent how many coins, and the accept button.
class ReceiveGiftTableCell : public GiftRowCell {
 public:
  static engine::RefPtr<ReceiveGiftTableCell> create(int touchPriority, Action accept);
  // "textPopupGiftReceive" with the sender's name, the amount and a line break.
  void setTextString(const GiftObj* gift);
};
