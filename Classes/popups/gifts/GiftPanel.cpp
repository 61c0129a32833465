/*
 * Builds the frame of a friend list panel and manages what changes inside it. A list request or
 * search answers through a callback, after which the panel clears the old rows, loads pictures for
 * the new users and creates a fresh table. The panel keeps the pictures by row index, apart from
 * the cells that show them, so they have to stay in the order of the user list. The picture loader
 * is stopped before old pictures are dropped and started before new ones are made.
 */
#include "Classes/popups/gifts/GiftPanel.h"

#include "Classes/model/data/UserData.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/social/FBUser.h"
#include "Classes/social/FacebookProfilePic.h"
#include "Classes/scenes/KVScene.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/PlistReader.h"

bool GiftPanel::initPanel(PopupID id, const std::string& titleResource) {
  if (!PopupLayer::init(id)) return false;
  // Window-sized and centred, so the panel shrinks towards the middle when it closes.
  const engine::Size window = engine::Director::getInstance().getWinSize();
  setContentSize(window);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  setPosition(engine::Vec2(window.width / 2, window.height / 2));
  addChild(PopupResources::sprite("imgPopupGiftBg").get(), 0);
  addChild(PopupResources::sprite(titleResource).get(), 1);
  auto closeButton = PopupResources::button("btnPopupGiftClose", [this](engine::Ref*) { close(); });
  closeButton->setTag(0);
  menu_ = engine::Menu::create(closeButton);
  menu_->setPosition(engine::Vec2(0.0f, 0.0f));
  addTouchChild(menu_, 10);
  return true;
}

void GiftPanel::close() {
  if (closeHandler_) {
    // Calls a copy, so the function stays alive while it runs even if it replaces the stored
    // handler or releases this panel.
    CloseHandler handler = closeHandler_;
    handler();
  } else {
    closePopup();
  }
}

engine::Size GiftPanel::cellSizeForTable(engine::TableView*) {
  return engine::Size(engine::Director::getInstance().getWinSize().width, kRowHeight);
}

void GiftPanel::createTable(float y, float height) {
  // The old table goes first, so a failed create leaves the panel with no table rather than a
  // stale one.
  removeTable();
  const float width = engine::Director::getInstance().getWinSize().width;
  table_ = engine::TableView::create(this, engine::Size(width, height));
  if (!table_) return;
  table_->setDirection(engine::ScrollView::Direction::Vertical);
  table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
  table_->setDelegate(this);
  table_->setPosition(engine::Vec2(0.0f, y));
  addTouchChild(table_, 3);
  // Loading asks the data source for its rows, so the user list and the pictures must be in place
  // before createTable is called.
  table_->reloadData();
}

void GiftPanel::removeTable() {
  if (!table_) return;
  // The local reference keeps the table alive while its pointers back to this panel are cut; a
  // table still held elsewhere can then no longer ask the panel for rows.
  engine::RefPtr<engine::TableView> old = table_;
  table_ = nullptr;
  old->setDataSource(nullptr);
  old->setDelegate(nullptr);
  forgetTouchChild(old.get());
}

void GiftPanel::makePictures(const std::vector<std::string>& userIds) {
  pictures_.clear();
  auto resources = GameUtils::GameResources::getInstance();
  auto placeholder = resources->getImageResource("imgPopupGiftProfilePic");
  const std::string file = placeholder ? placeholder->getImg() : std::string();
  for (const std::string& id : userIds) {
    auto sprite = FacebookProfilePicSprite::create(file);
    if (!sprite) continue;
    sprite->setProfile(id);
    pictures_.push_back(sprite);
  }
}

void GiftPanel::detachPictures() {
  // Only the parent link is cut; pictures_ still owns the sprites. GiftRowCell::setProfilePic
  // ignores a sprite that has a parent, so without this step a new row could not take it.
  for (const auto& picture : pictures_) {
    if (picture->getParent() != nullptr) picture->removeFromParent();
  }
}

void GiftPanel::removePicture(std::size_t index) {
  if (index >= pictures_.size()) return;
  if (pictures_[index]->getParent() != nullptr) pictures_[index]->removeFromParent();
  // Later pictures move down by one: of three, removing index 1 puts the old index 2 at 1. The
  // list behind the rows must lose the same entry to stay matched.
  pictures_.erase(pictures_.begin() + static_cast<long>(index));
}

void GiftPanel::showLoading() {
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->showLoading();
}

void GiftPanel::hideLoading() {
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->hideLoading();
}

int GiftPanel::tableRowLimit(const char* table) {
  const engine::ValueMap* limits = GameUtils::GameConfigs::getInstance()->getTableRowLimitArray();
  if (limits == nullptr) return 0;
  auto found = limits->find(table);
  return found == limits->end() ? 0 : static_cast<int>(GameUtils::PlistReader::toInteger(found->second));
}

engine::RefPtr<engine::Label> GiftPanel::addNotFoundLabel(const char* resource) {
  engine::RefPtr<engine::Label> label = PopupResources::label(resource);
  // The descriptor's format serves as the finished text; no arguments are filled in.
  if (auto descriptor = GameUtils::GameResources::getInstance()->getLabelResource(resource))
    label->setString(descriptor->getFormat());
  label->setVisible(false);
  addChild(label.get(), 4);
  return label;
}

void GiftPanel::requestFriends(const FacebookHelper::DataCallback& callback) {
  if (!FacebookHelper::getInstance()->isLoggedIn()) {
    // Runs before this method returns and before the offer opens. InvitePopupLayer's handler
    // treats the null answer as an empty list and hides the loading display.
    callback(this, nullptr);
    if (SystemPopupLayer* offer = SystemPopupLayer::getInstance(SystemPopupLayer::kFacebookConnect, true)) offer->show();
    return;
  }
  FacebookHelper::getInstance()->GetFriendList(this, callback);
}

void GiftPanel::searchFriends(const std::string& text, const FacebookHelper::DataCallback& found,
                              const FacebookHelper::DataCallback& all) {
  if (text.empty()) {
    FacebookHelper::getInstance()->GetFriendList(this, all);
    return;
  }
  showLoading();
  // The list on screen is about to be replaced, so its pictures need no more fetching;
  // loadPicturesOf starts the loader again.
  FacebookProfilePic::getInstance()->stop();
  FacebookHelper::getInstance()->GetDataWithGraphPath(
      FacebookHelper::friendSearchPath(UserData::getInstance()->getFbId(), text), this, found);
}

void GiftPanel::clearRows() {
  // The loader stops before the panel lets go of its sprites. A cell holds its own reference to
  // the picture it shows, so that sprite lasts until the cell lets go too.
  FacebookProfilePic::getInstance()->stop();
  clearPictures();
  removeTable();
}

void GiftPanel::loadPicturesOf(const RefArray& users) {
  FacebookProfilePic::getInstance()->start();
  std::vector<std::string> ids;
  for (const auto& object : users.objects()) {
    auto* user = dynamic_cast<FBUser*>(object.get());
    // An entry that is not an FBUser still adds an empty id, which keeps ids and users aligned:
    // for a user, a stranger object and a user, the last id stays at index 2.
    ids.push_back(user ? user->getId() : std::string());
  }
  makePictures(ids);
}
