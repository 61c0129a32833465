/*
 * Runs the invite list from opening to closing. The search field and the friend request start
 * together, and the answer fills invites_, from which the pictures and rows are rebuilt; a search
 * replaces the same list but shows it after a delay. Each row button carries its index as tag,
 * which leads a tap back to the user. The tapped index and button are then remembered until the
 * request answers.
 */
#include "Classes/popups/gifts/InvitePopupLayer.h"

#include "Classes/achievement/AchievementHelper.h"
#include "Classes/logic/social/FriendWindow.h"
#include "Classes/model/data/UserData.h"
#include "Classes/network/data/RefDictionary.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/popups/gifts/InviteTableCell.h"
#include "Classes/social/FBUser.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/social/FacebookProfilePic.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/platform/Random.h"

namespace {

// A single key for the delayed table, so a newer search or closing the panel can cancel one still
// waiting.
constexpr const char* kShowTableKey = "InvitePopupLayer::showTable";

}  // namespace

engine::RefPtr<InvitePopupLayer> InvitePopupLayer::create() {
  auto layer = engine::RefPtr<InvitePopupLayer>::adopt(new InvitePopupLayer());
  if (!layer->init()) return nullptr;
  return layer;
}

bool InvitePopupLayer::init() {
  if (!initPanel(kInvite, "imgPopupInviteTitle")) return false;
  notFound_ = addNotFoundLabel("txtPopupInviteFriendNotFound");
  return true;
}

void InvitePopupLayer::show() {
  PopupLayer::show([this] { showSearchBar(); });
  showLoading();
}

void InvitePopupLayer::showSearchBar() {
  scheduleUpdate();
  // One step ahead of the panel's own priority; the buttons inside rows get two, from
  // rowTouchPriority.
  search_.create(this, "imgSearchBar", "textSearchBar", "imgSearchBarIcon", getEventPriority() - 1, this);
  requestFriends(FacebookHelper::data(&InvitePopupLayer::getFriendListCallback));
}

void InvitePopupLayer::update(float) { search_.updatePlacement(); }

void InvitePopupLayer::getFriendListCallback(engine::Ref* answer) {
  hideLoading();
  // A null answer or one of another type gives null here and ends as an empty table.
  auto* friends = dynamic_cast<RefArray*>(answer);
  invites_ = RefArray::create();
  if (friends != nullptr && friends->count() > 0) {
    std::vector<bool> installed;
    for (std::size_t i = 0; i < friends->count(); ++i) {
      const FBUser* user = friends->at<FBUser>(i);
      // The selection sees only these flags and returns indexes into `friends`, so every friend
      // needs an entry, a null one included. The random number passed along varies which friends
      // are picked.
      installed.push_back(user != nullptr && user->getInstalled());
    }
    for (std::size_t i : FriendWindow::inviteSelection(installed, tableRowLimit("inviteTable"), engine::Random::uniform32()))
      invites_->addObject(engine::RefPtr<engine::Ref>(friends->objectAtIndex(i)));
  }
  showTable();
}

void InvitePopupLayer::getSearchListCallback(engine::Ref* answer) {
  hideLoading();
  auto* results = dynamic_cast<RefArray*>(answer);
  invites_ = RefArray::create();
  if (results != nullptr && results->count() > 0) {
    bool playerTaken = false;
    for (const auto& object : results->objects()) {
      const auto* user = dynamic_cast<FBUser*>(object.get());
      // Only the first result who already plays is left out: results of player, newcomer, player
      // become newcomer, player.
      if (user != nullptr && user->getInstalled() && !playerTaken) {
        playerTaken = true;
        continue;
      }
      invites_->addObject(object);
    }
    notFound_->setVisible(false);
  } else {
    notFound_->setVisible(true);
  }
  // A second answer within the delay cancels the first one's waiting table, so rows are built
  // once, a second after the latest answer.
  unschedule(kShowTableKey);
  scheduleOnce([this](float) { showTable(); }, kSearchResultDelay, kShowTableKey);
}

void InvitePopupLayer::showTable() {
  // The order matters: clearing also empties the pictures, so it precedes loading, and the table
  // comes last because its cells ask for both users and pictures.
  clearRows();
  loadPicturesOf(*invites_);
  updateData();
}

void InvitePopupLayer::updateData() { createTable(kTableY, kTableHeight); }

std::size_t InvitePopupLayer::numberOfCellsInTableView(engine::TableView*) { return invites_->count(); }

engine::RefPtr<engine::TableViewCell> InvitePopupLayer::tableCellAtIndex(engine::TableView* table, std::size_t idx) {
  engine::RefPtr<InviteTableCell> cell = engine::dynamic_pointer_cast<InviteTableCell>(table->dequeueCell());
  // Nothing to reuse, so a new cell is made. A reused one still carries another row's state, which
  // is why picture, name, tag and enabled state are set below in either case.
  if (!cell) cell = InviteTableCell::create(rowTouchPriority(), [this](engine::Ref* button) { sendInvite(button); });
  const FBUser* user = invites_->at<FBUser>(idx);
  cell->setProfilePic(pictureAt(idx));
  cell->setName(user);
  cell->setAcceptBtnTag(static_cast<int>(idx));
  cell->setAcceptBtnEnabled(user != nullptr && !user->getDisabled());
  return cell;
}

void InvitePopupLayer::sendInvite(engine::Ref* button) {
  auto* item = dynamic_cast<engine::MenuItemImage*>(button);
  // A negative tag is refused before the cast, which would turn -1 into the largest index.
  if (item == nullptr || item->getTag() < 0) return;
  const std::size_t index = static_cast<std::size_t>(item->getTag());
  const FBUser* user = invites_->at<FBUser>(index);
  if (user == nullptr) return;
  const auto name = GameUtils::SafeFormat::pack(UserData::getInstance()->getFbUsername());
  FacebookHelper::Parameters parameters{
      {"message", PopupResources::formatted(PopupResources::message("textInviteMessage"), name)},
      {"data", PopupResources::formatted(PopupResources::message("textInviteTitle"), name)},
      {"to", user->getId()}};
  FacebookHelper::getInstance()->SendRequest(parameters, this, FacebookHelper::data(&InvitePopupLayer::sendRequestCallback));
  showLoading();
  // The callback reads only "result" from the answer, so the friend's index and button are noted
  // here. The strong reference keeps the button alive even if its row is discarded meanwhile.
  pendingIndex_ = index;
  pendingButton_ = engine::RefPtr<engine::MenuItemImage>(item);
  TrackingHelper::getInstance()->track("facebook", "Select friend to invite", "", 0, 2, "");
}

void InvitePopupLayer::sendRequestCallback(engine::Ref* result) {
  hideLoading();
  auto* answer = dynamic_cast<RefDictionary*>(result);
  // Any answer but the text "true" leaves friend and button enabled, so the invitation can be
  // tried again.
  if (answer == nullptr || answer->stringForKey("result") != "true") return;
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kSet, "group6", 1);
  // The flag on the user greys the button whenever tableCellAtIndex fills that row again; the
  // button already tapped is disabled directly, since no reload follows.
  if (FBUser* user = invites_->at<FBUser>(pendingIndex_)) user->setDisabled(true);
  if (pendingButton_) pendingButton_->setEnabled(false);
  pendingButton_ = nullptr;
}

void InvitePopupLayer::editBoxReturn(engine::EditBox* field) {
  // A null field counts as empty text and so brings back the whole list.
  searchFriends(field ? field->getText() : std::string(), FacebookHelper::data(&InvitePopupLayer::getSearchListCallback),
                FacebookHelper::data(&InvitePopupLayer::getFriendListCallback));
}

void InvitePopupLayer::closePopup() {
  // Whatever could still act on the panel ends before the base class closes it: the frame update
  // would keep placing the search field, and a waiting showTable would restart the picture loader
  // and build a new table.
  unscheduleUpdate();
  unschedule(kShowTableKey);
  search_.remove();
  FacebookProfilePic::getInstance()->stop();
  PopupLayer::closePopup();
}
