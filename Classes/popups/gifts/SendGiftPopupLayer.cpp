/*
 * Cuts two windows out of one friend list, asks the server who may receive a gift and shows the
 * window of the chosen tab. Opening runs from show() through showSearchBar() and
 * getFriendListCallback() to checkGiftAllowSendCallBack(), which draws the table; a search joins
 * this path at getFriendListCallback(). Row, picture and button tag share one index into shown_.
 * Sending sets the friend's id and button aside until postWallCallback() learns the outcome.
 */
#include "Classes/popups/gifts/SendGiftPopupLayer.h"

#include "Classes/achievement/AchievementHelper.h"
#include "Classes/logic/social/FriendWindow.h"
#include "Classes/network/GameServerCallback.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/network/data/AllowGiftSendObj.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/popups/gifts/SendGiftTableCell.h"
#include "Classes/social/FBUser.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/social/FacebookProfilePic.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/platform/Random.h"

engine::RefPtr<SendGiftPopupLayer> SendGiftPopupLayer::create() {
  auto layer = engine::RefPtr<SendGiftPopupLayer>::adopt(new SendGiftPopupLayer());
  if (!layer->init()) return nullptr;
  return layer;
}

bool SendGiftPopupLayer::init() {
  if (!initPanel(kSendGift, "imgPopupGiftSendTitle")) return false;
  tabPlaying_ = PopupResources::button("btnPopupGiftSendSlotFriend", [this](engine::Ref* b) { toggleBtn(b); });
  // The tag is the tab number itself: toggleBtn() hands it to switchBtn() unchanged.
  tabPlaying_->setTag(kTabPlaying);
  tabAll_ = PopupResources::button("btnPopupGiftSendFacebookFriend", [this](engine::Ref* b) { toggleBtn(b); });
  tabAll_->setTag(kTabAll);
  menu_->addItem(tabPlaying_);
  menu_->addItem(tabAll_);
  notFound_ = addNotFoundLabel("txtPopupGiftSendFriendNotFound");
  return true;
}

void SendGiftPopupLayer::show() {
  PopupLayer::show([this] { showSearchBar(); });
  // The overlay stays up over both requests, friends and then permissions.
  // checkGiftAllowSendCallBack() takes it down, or getFriendListCallback() when there are no
  // friends to ask about.
  showLoading();
}

void SendGiftPopupLayer::showSearchBar() {
  // Starts the update() calls that keep the search field in place; closePopup() ends them.
  scheduleUpdate();
  search_.create(this, "imgSendGiftPopupSearchBar", "textSendGiftPopupSearchBar", "imgSendGiftPopupSearchBarIcon",
                 getEventPriority() - 1, this);
  requestFriends(FacebookHelper::data(&SendGiftPopupLayer::getFriendListCallback));
}

void SendGiftPopupLayer::update(float) { search_.updatePlacement(); }

void SendGiftPopupLayer::getFriendListCallback(engine::Ref* answer) {
  auto* friends = dynamic_cast<RefArray*>(answer);
  const int limit = tableRowLimit("sendGiftTable");
  const std::size_t n = friends ? friends->count() : 0;
  // A new random number goes into each window, so a list longer than the limit can show other
  // friends after the next answer.
  const FriendWindow::Range all = FriendWindow::window(n, limit, engine::Random::uniform32());
  allWindow_ = RefArray::create();
  playingWindow_ = RefArray::create();
  auto playing = RefArray::create();
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < n; ++i) {
    FBUser* user = friends->at<FBUser>(i);
    if (user == nullptr) continue;
    // The window is tested against the position in the full list, so a skipped null entry still
    // uses up a position and the window may end up shorter than its range.
    if (all.contains(i)) allWindow_->addObject(engine::RefPtr<engine::Ref>(user));
    if (user->getInstalled()) playing->addObject(engine::RefPtr<engine::Ref>(user));
    // Ids are collected for the whole list, not just the window, because the playing window is cut
    // separately and may hold friends that the other one leaves out.
    ids.push_back(user->getId());
  }
  // Cut from the playing friends alone: with 200 friends of whom 3 play, the range covers
  // positions 0 to 2 at most, wherever those three stand in the full list.
  const FriendWindow::Range play = FriendWindow::window(playing->count(), limit, engine::Random::uniform32());
  for (std::size_t i = play.start; i < play.end; ++i) playingWindow_->addObject(playing->objects()[i]);
  notFound_->setVisible(n == 0 || playing->count() == 0);
  if (n > 0) {
    GameServerHelper::getInstance()->checkGiftAllowSend(
        ids, this, GameServerCallback::member(&SendGiftPopupLayer::checkGiftAllowSendCallBack));
  } else {
    // No permission request follows here, so this branch has to remove the overlay and draw the
    // empty table itself.
    hideLoading();
    switchBtn(currentTab_);
  }
}

void SendGiftPopupLayer::checkGiftAllowSendCallBack(engine::Ref* answer) {
  hideLoading();
  auto* permissions = dynamic_cast<RefDictionary*>(answer);
  if (permissions == nullptr) return;
  allowSend_ = engine::RefPtr<RefDictionary>(permissions);
  // The rows read allowSend_ while they are built, so the answer is stored before the table is
  // made.
  switchBtn(currentTab_);
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kSet, "group20",
                                                           static_cast<int>(playingWindow_->count()));
}

void SendGiftPopupLayer::toggleBtn(engine::Ref* button) {
  if (auto* node = dynamic_cast<engine::Node*>(button)) switchBtn(node->getTag());
}

void SendGiftPopupLayer::disableAllBtn() {
  tabPlaying_->setEnabled(false);
  tabAll_->setEnabled(false);
}

// Shows one tab and leaves only the other tab's button enabled, so the current tab cannot be
// pressed again. A number other than kTabAll is treated, and remembered, as kTabPlaying.
void SendGiftPopupLayer::switchBtn(int tab) {
  clearRows();
  disableAllBtn();
  if (tab == kTabAll) {
    tabPlaying_->setEnabled(true);
    shown_ = allWindow_;
  } else {
    tab = kTabPlaying;
    tabAll_->setEnabled(true);
    shown_ = playingWindow_;
  }
  // Pictures come before the table because each row asks pictureAt() for its own. shown_ is not
  // null here: both windows exist from construction on and are replaced, never cleared.
  loadPicturesOf(*shown_);
  updateData();
  currentTab_ = tab;
}

void SendGiftPopupLayer::updateData() { createTable(kTableY, kTableHeight); }

// Gives false before the first answer, for a friend the answer does not mention and for one it
// refuses.
bool SendGiftPopupLayer::isAllowed(const std::string& userId) const {
  if (!allowSend_) return false;
  const auto* allow = allowSend_->get<AllowGiftSendObj>(userId);
  return allow != nullptr && allow->getIsAllow();
}

std::size_t SendGiftPopupLayer::numberOfCellsInTableView(engine::TableView*) { return shown_ ? shown_->count() : 0; }

engine::RefPtr<engine::TableViewCell> SendGiftPopupLayer::tableCellAtIndex(engine::TableView* table, std::size_t idx) {
  engine::RefPtr<SendGiftTableCell> cell = engine::dynamic_pointer_cast<SendGiftTableCell>(table->dequeueCell());
  if (!cell) cell = SendGiftTableCell::create(rowTouchPriority(), [this](engine::Ref* button) { sendGift(button); });
  const FBUser* user = shown_ ? shown_->at<FBUser>(idx) : nullptr;
  cell->setProfilePic(pictureAt(idx));
  cell->setName(user);
  cell->setAcceptBtnTag(static_cast<int>(idx));
  cell->setAcceptBtnEnabled(user != nullptr && isAllowed(user->getId()));
  return cell;
}

void SendGiftPopupLayer::sendGift(engine::Ref* button) {
  auto* item = dynamic_cast<engine::MenuItemImage*>(button);
  if (item == nullptr || !shown_ || item->getTag() < 0) return;
  const FBUser* user = shown_->at<FBUser>(static_cast<std::size_t>(item->getTag()));
  if (user == nullptr) return;
  FacebookHelper::Parameters parameters{{"data", PopupResources::message("textSendGiftTitle")},
                                        {"message", PopupResources::message("textSendGiftBody")},
                                        {"to", user->getId()}};
  // The id is kept instead of the row index: a tab switch or a search may change shown_ before the
  // answer, and the index would then mean another friend.
  pendingFriendId_ = user->getId();
  pendingButton_ = engine::RefPtr<engine::MenuItemImage>(item);
  FacebookHelper::getInstance()->SendRequest(parameters, this, FacebookHelper::data(&SendGiftPopupLayer::postWallCallback));
  TrackingHelper::getInstance()->track("facebook", "Select friend to send gift", "", 0, 2, "");
}

void SendGiftPopupLayer::postWallCallback(engine::Ref* result) {
  auto* answer = dynamic_cast<RefDictionary*>(result);
  // Only a dictionary whose "result" is the text "true" counts as delivered; after anything else
  // the server is not told and the button stays as it was.
  if (answer == nullptr || answer->stringForKey("result") != "true") return;
  GameServerHelper::getInstance()->sendGift({pendingFriendId_}, 1, nullptr, nullptr);
  if (allowSend_) {
    // The stored permission changes along with the button, since tableCellAtIndex() asks
    // isAllowed() again whenever a row is rebuilt or reused.
    if (auto* allow = allowSend_->get<AllowGiftSendObj>(pendingFriendId_)) allow->setIsAllow(false);
  }
  if (pendingButton_) pendingButton_->setEnabled(false);
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kAdd, "group29", 1);
}

void SendGiftPopupLayer::editBoxReturn(engine::EditBox* field) {
  // Both callbacks are the same, so either outcome of the search rebuilds the windows and
  // permissions. A null field searches for empty text.
  searchFriends(field ? field->getText() : std::string(), FacebookHelper::data(&SendGiftPopupLayer::getFriendListCallback),
                FacebookHelper::data(&SendGiftPopupLayer::getFriendListCallback));
}

void SendGiftPopupLayer::closePopup() {
  // The updates stop before the search bar goes, because update() works on it.
  unscheduleUpdate();
  search_.remove();
  FacebookProfilePic::getInstance()->stop();
  PopupLayer::closePopup();
}
