#include "Classes/popups/gifts/InvitePopupLayer.h"

#include "Classes/achievement/AchievementHelper.h"
#include "Classes/logic/social/FriendWindow.h"
#include "Classes/model/data/UserData.h"
#include "Classes/network/data/RefDictionary.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/popups/gifts/InviteTableCell.h"
#include "Classes/social/FBUser.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/social/FacebookProfilePic.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/platform/Random.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/PlistReader.h"

namespace {

constexpr const char* kShowTableKey = "InvitePopupLayer::showTable";

int inviteRowLimit() {
  const engine::ValueMap* limits = GameUtils::GameConfigs::getInstance()->getTableRowLimitArray();
  if (limits == nullptr) return 0;
  auto found = limits->find("inviteTable");
  return found == limits->end() ? 0 : GameUtils::PlistReader::toInteger(found->second);
}

}  // namespace

engine::RefPtr<InvitePopupLayer> InvitePopupLayer::create() {
  auto layer = engine::RefPtr<InvitePopupLayer>::adopt(new InvitePopupLayer());
  if (!layer->init()) return nullptr;
  return layer;
}

bool InvitePopupLayer::init() {
  if (!initPanel(kInvite, "imgPopupInviteTitle")) return false;
  notFound_ = PopupResources::label("txtPopupInviteFriendNotFound");
  if (auto descriptor = GameUtils::GameResources::getInstance()->getLabelResource("txtPopupInviteFriendNotFound"))
    notFound_->setString(descriptor->getFormat());
  notFound_->setVisible(false);
  addChild(notFound_.get(), 4);
  return true;
}

void InvitePopupLayer::show() {
  PopupLayer::show([this] { showSearchBar(); });
  showLoading();
}

void InvitePopupLayer::showSearchBar() {
  scheduleUpdate();
  search_.create(this, "imgSearchBar", "textSearchBar", "imgSearchBarIcon", getEventPriority() - 1, this);
  if (!FacebookHelper::getInstance()->isLoggedIn()) {
    // No session: no friends to list; the connect offer instead of waiting for good.
    getFriendListCallback(nullptr);
    if (SystemPopupLayer* offer = SystemPopupLayer::getInstance(SystemPopupLayer::kFacebookConnect, true)) offer->show();
    return;
  }
  FacebookHelper::getInstance()->GetFriendList(this, FacebookHelper::data(&InvitePopupLayer::getFriendListCallback));
}

void InvitePopupLayer::update(float) { search_.updatePlacement(); }

void InvitePopupLayer::getFriendListCallback(engine::Ref* answer) {
  hideLoading();
  auto* friends = dynamic_cast<RefArray*>(answer);
  invites_ = RefArray::create();
  if (friends != nullptr && friends->count() > 0) {
    std::vector<bool> installed;
    for (std::size_t i = 0; i < friends->count(); ++i) {
      const FBUser* user = friends->at<FBUser>(i);
      installed.push_back(user != nullptr && user->getInstalled());
    }
    for (std::size_t i : FriendWindow::inviteSelection(installed, inviteRowLimit(), engine::Random::uniform32()))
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
  unschedule(kShowTableKey);
  scheduleOnce([this](float) { showTable(); }, kSearchResultDelay, kShowTableKey);
}

void InvitePopupLayer::showTable() {
  FacebookProfilePic* loader = FacebookProfilePic::getInstance();
  loader->stop();
  clearPictures();
  removeTable();
  loader->start();
  std::vector<std::string> ids;
  for (const auto& object : invites_->objects()) {
    auto* user = dynamic_cast<FBUser*>(object.get());
    ids.push_back(user ? user->getId() : std::string());
  }
  makePictures(ids);
  updateData();
}

void InvitePopupLayer::updateData() { createTable(kTableY, kTableHeight); }

std::size_t InvitePopupLayer::numberOfCellsInTableView(engine::TableView*) { return invites_->count(); }

engine::RefPtr<engine::TableViewCell> InvitePopupLayer::tableCellAtIndex(engine::TableView* table, std::size_t idx) {
  engine::RefPtr<InviteTableCell> cell = engine::dynamic_pointer_cast<InviteTableCell>(table->dequeueCell());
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
  pendingIndex_ = index;
  pendingButton_ = engine::RefPtr<engine::MenuItemImage>(item);
  TrackingHelper::getInstance()->track("facebook", "Select friend to invite", "", 0, 2, "");
}

void InvitePopupLayer::sendRequestCallback(engine::Ref* result) {
  hideLoading();
  auto* answer = dynamic_cast<RefDictionary*>(result);
  if (answer == nullptr || answer->stringForKey("result") != "true") return;
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kSet, "group6", 1);
  if (FBUser* user = invites_->at<FBUser>(pendingIndex_)) user->setDisabled(true);
  if (pendingButton_) pendingButton_->setEnabled(false);
  pendingButton_ = nullptr;
}

void InvitePopupLayer::editBoxReturn(engine::EditBox* field) {
  const std::string text = field ? field->getText() : std::string();
  if (!text.empty()) {
    showLoading();
    FacebookProfilePic::getInstance()->stop();
    FacebookHelper::getInstance()->GetDataWithGraphPath(
        FacebookHelper::friendSearchPath(UserData::getInstance()->getFbId(), text), this,
        FacebookHelper::data(&InvitePopupLayer::getSearchListCallback));
  } else {
    FacebookHelper::getInstance()->GetFriendList(this, FacebookHelper::data(&InvitePopupLayer::getFriendListCallback));
  }
}

void InvitePopupLayer::closePopup() {
  unscheduleUpdate();
  unschedule(kShowTableKey);
  search_.remove();
  FacebookProfilePic::getInstance()->stop();
  PopupLayer::closePopup();
}
