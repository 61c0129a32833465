/*
 * Fills a friend row's text from the user's name; a null user leaves the former text standing.
 */
#include "Classes/popups/gifts/FriendTableCell.h"

#include "Classes/popups/PopupResources.h"

void FriendTableCell::setName(const FBUser* user) {
  if (user == nullptr) return;
  setText(PopupResources::formatted(PopupResources::message("textPopupGiftSend"),
                                    GameUtils::SafeFormat::pack(user->getName(), 1234, "\n")));
}
