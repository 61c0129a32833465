/*
 * Creates a gift row from the "textPopupGiftReceive" and "btnPopupGiftAcceptSend" descriptors and
 * fills in its text separately, so one row can serve several gifts.
 */
#include "Classes/popups/gifts/ReceiveGiftTableCell.h"

#include "Classes/popups/PopupResources.h"

engine::RefPtr<ReceiveGiftTableCell> ReceiveGiftTableCell::create(int touchPriority, Action accept) {
  auto cell = engine::RefPtr<ReceiveGiftTableCell>::adopt(new ReceiveGiftTableCell());
  if (!cell->initRow("textPopupGiftReceive", "btnPopupGiftAcceptSend", true, touchPriority, std::move(accept)))
    return nullptr;
  return cell;
}

void ReceiveGiftTableCell::setTextString(const GiftObj* gift) {
  if (gift == nullptr) return;
  // The order of the packed values decides which placeholder of the message each one fills.
  setText(PopupResources::formatted(PopupResources::message("textPopupGiftReceive"),
                                    GameUtils::SafeFormat::pack(gift->getSenderName(), gift->getAmount(), "\n")));
}
