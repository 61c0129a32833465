/*
 * Fetches the gift list on each opening and rebuilds the sender pictures, the table and the
 * lobby's gift count from the answer. Row, picture and button tag share one index into gifts_, so
 * removing a gift also means removing its picture and rebuilding the rows. Accepting runs in two
 * halves: accept() notes the index and the coins, and acceptGiftCallBack() uses them when the
 * server answers.
 */
#include "Classes/popups/gifts/ReceiveGiftPopupLayer.h"

#include "Classes/achievement/AchievementHelper.h"
#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerCallback.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/network/NoticeData.h"
#include "Classes/network/data/GiftObj.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/popups/gifts/ReceiveGiftTableCell.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/social/FacebookProfilePic.h"
#include "Classes/tracking/TrackingHelper.h"
#include "libs/GameUtils/include/MessageSource.h"

namespace {
// The one gift type whose amount is credited as coins.
constexpr const char* kCoinGift = "PROFILE_ITEM";
}

engine::RefPtr<ReceiveGiftPopupLayer> ReceiveGiftPopupLayer::create() {
  auto layer = engine::RefPtr<ReceiveGiftPopupLayer>::adopt(new ReceiveGiftPopupLayer());
  if (!layer->init()) return nullptr;
  return layer;
}

bool ReceiveGiftPopupLayer::init() { return initPanel(kReceiveGift, "imgPopupGiftReceiveTitle"); }

void ReceiveGiftPopupLayer::show() {
  PopupLayer::show();
  FacebookProfilePic::getInstance()->start();
  getData();
}

void ReceiveGiftPopupLayer::closePopup() {
  FacebookProfilePic::getInstance()->stop();
  PopupLayer::closePopup();
}

void ReceiveGiftPopupLayer::getData() {
  // Dropping the old list first makes the table count 0 rows until the new answer is in.
  gifts_ = nullptr;
  // A player the server does not know yet has no gifts, and no request would be made: the
  // loading overlay would never go.
  if (UserData::getInstance()->getUserId() == 0) {
    getGiftListCallback(nullptr);
    return;
  }
  showLoading();
  GameServerHelper::getInstance()->getGift(this, GameServerCallback::member(&ReceiveGiftPopupLayer::getGiftListCallback));
}

// A null answer, an answer of another type and an empty array all count as 0 gifts and end in the
// popup at the bottom; getData() relies on this when it passes null.
void ReceiveGiftPopupLayer::getGiftListCallback(engine::Ref* answer) {
  hideLoading();
  clearPictures();
  removeTable();
  auto* gifts = dynamic_cast<RefArray*>(answer);
  const int count = gifts ? static_cast<int>(gifts->count()) : 0;
  NoticeData::getInstance()->setReceiveNum(count);
  NoticeData::getInstance()->updateAll(false);
  if (count > 0) {
    gifts_ = engine::RefPtr<RefArray>(gifts);
    std::vector<std::string> senders;
    for (std::size_t i = 0; i < gifts->count(); ++i) {
      const GiftObj* gift = gifts->at<GiftObj>(i);
      // A null entry still adds an empty id, which keeps the pictures in step with the rows: for
      // A, null, B the picture of B stays at index 2.
      senders.push_back(gift ? gift->getSenderFacebookId() : std::string());
    }
    makePictures(senders);
    reCreateTable();
    return;
  }
  if (SystemPopupLayer* popup =
          SystemPopupLayer::getInstance(PopupResources::message("textToReceiveMoreGiftTitle"),
                                        PopupResources::message("textToReceiveMoreGiftDescription"),
                                        SystemPopupLayer::kButtonOk, false))
    popup->show();
}

// Rebuilds the rows without loading pictures again: the existing ones are detached here and handed
// out through pictureAt() as the new rows are asked for.
void ReceiveGiftPopupLayer::reCreateTable() {
  detachPictures();
  createTable(kTableY, kTableHeight);
}

std::size_t ReceiveGiftPopupLayer::numberOfCellsInTableView(engine::TableView*) {
  return gifts_ ? gifts_->count() : 0;
}

engine::RefPtr<engine::TableViewCell> ReceiveGiftPopupLayer::tableCellAtIndex(engine::TableView* table,
                                                                             std::size_t idx) {
  engine::RefPtr<ReceiveGiftTableCell> cell = engine::dynamic_pointer_cast<ReceiveGiftTableCell>(table->dequeueCell());
  if (!cell) cell = ReceiveGiftTableCell::create(rowTouchPriority(), [this](engine::Ref* button) { accept(button); });
  cell->setProfilePic(pictureAt(idx));
  cell->setTextString(gifts_ ? gifts_->at<GiftObj>(idx) : nullptr);
  // A recycled cell still carries the tag of its earlier row, and accept() finds the gift by this
  // tag alone, so it is set on every use.
  cell->setAcceptBtnTag(static_cast<int>(idx));
  return cell;
}

void ReceiveGiftPopupLayer::accept(engine::Ref* button) {
  auto* node = dynamic_cast<engine::Node*>(button);
  // Negative tags are turned away before the cast to an unsigned index, where -1 would become a
  // huge number.
  if (node == nullptr || !gifts_ || node->getTag() < 0) return;
  const std::size_t index = static_cast<std::size_t>(node->getTag());
  const GiftObj* gift = gifts_->at<GiftObj>(index);
  if (gift == nullptr) return;
  GameServerHelper::getInstance()->acceptGift({gift->getGiftId()}, this,
                                              GameServerCallback::member(&ReceiveGiftPopupLayer::acceptGiftCallBack));
  pendingIndex_ = index;
  // A coin gift of 500 leaves 500 to credit; another type leaves 0, which makes the callback skip
  // the crediting.
  pendingAmount_ = gift->getType() == kCoinGift ? gift->getAmount() : 0;
  showLoading();
  TrackingHelper::getInstance()->track("facebook", "Select friend to receive gift / request", "", 0, 2, "");
}

void ReceiveGiftPopupLayer::acceptGiftCallBack(engine::Ref*) {
  hideLoading();
  // The list may have been dropped by getData() while the request was out, so both the list and
  // the index are checked again.
  if (gifts_ && pendingIndex_ < gifts_->count()) {
    auto remaining = RefArray::create();
    for (std::size_t i = 0; i < gifts_->count(); ++i) {
      // Copies all gifts but the accepted one: with gifts 0, 1, 2 and pending index 1, old gift 2
      // moves to row 1. The picture is removed at the same index, and the rebuilt rows get
      // matching tags.
      if (i != pendingIndex_) remaining->addObject(engine::RefPtr<engine::Ref>(gifts_->objectAtIndex(i)));
    }
    gifts_ = remaining;
    removePicture(pendingIndex_);
  }
  reCreateTable();
  // The caption needs the amount, so it is made before pendingAmount_ is set back to 0 below.
  const std::string caption =
      GameUtils::MessageSource::getInstance()->getMessageReplaced("textClaimGiftCaption", pendingAmount_);
  if (SystemPopupLayer* popup = SystemPopupLayer::getInstance(
          PopupResources::message("textClaimGiftTitle"),
          caption.empty() ? PopupResources::message("textClaimGiftCaption") : caption, SystemPopupLayer::kButtonOk, true))
    popup->show();
  if (pendingAmount_ != 0) {
    UserData::getInstance()->addTotalCoin(pendingAmount_, true);
    // Cleared once credited, so that the same amount is not added again without a new accept().
    pendingAmount_ = 0;
    if (KVScene* scene = KVScene::getRunningKVScene()) scene->changeUserCoins();
  }
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kAdd, "group28", 1);
  NoticeData::getInstance()->reduceReceiveNum(1);
  NoticeData::getInstance()->updateAll(false);
}
