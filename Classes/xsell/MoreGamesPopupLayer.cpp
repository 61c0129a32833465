/*
 * Shows a list of other games fetched from the cross-sell engine. Loading starts a request whose
 * answer arrives on a worker thread and is passed on through the handoff, so the table and labels
 * are changed only on the main thread. The table then asks this popup for its row count, size and
 * cells, all drawn from campaigns_, and a tapped row gives its link back to the engine. Any change
 * to campaigns_ must be followed by displayCampaigns, or the table keeps showing the former rows.
 */
#include "Classes/xsell/MoreGamesPopupLayer.h"

#include "Classes/popups/PopupResources.h"
#include "Classes/tracking/TrackingHelper.h"
#include "Classes/xsell/MoreGamesRow.h"
#include "engine/platform/Console.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/Utilities.h"

namespace {

float screenWidth() {
  // A designed width of 0 or less falls back to 480, so the table and its rows keep a usable
  // width.
  const int w = GameUtils::GameConfigs::getInstance()->getDesignedWidth();
  return static_cast<float>(w > 0 ? w : 480);
}

}  // namespace

engine::RefPtr<MoreGamesPopupLayer> MoreGamesPopupLayer::create() {
  return engine::makeInitialised<MoreGamesPopupLayer>();
}

MoreGamesPopupLayer::~MoreGamesPopupLayer() {
  // After removeDelegate returns the engine calls this popup no more; a list already on its
  // way to the main thread is dropped by the handoff.
  if (engine_) engine_->removeDelegate(this);
  handoff_.cancel();
}

bool MoreGamesPopupLayer::init() {
  if (!OverlayLayer::init()) return false;
  setName("moreGamesPopup");
  addChild(PopupResources::sprite("imgMoreGamesPopupBg"), 0);
  addChild(PopupResources::sprite("imgMoreGamesPopupFrame"), 3);
  addChild(PopupResources::sprite("imgMoreGamesPopupTitle"), 4);

  menu_ = OverlayMenu::create();
  close_ = PopupResources::button("btnMoreGamesPopupClose", [this](engine::Ref*) { closeTapped(); });
  if (!menu_ || !close_) return false;
  menu_->addItem(close_);
  addChild(menu_, 5);

  auto area = GameUtils::GameResources::getInstance()->getImageResource("viewMoreGamesPopupGamesList");
  table_ = OverlayTableView::create(this, engine::Size(screenWidth(), kListHeight), true);
  if (!table_) return false;
  table_->setName("moreGamesList");
  // Without the layout entry the list is still built and stays at its default position.
  if (area) table_->setPosition(area->getPosition());
  table_->setDirection(engine::ScrollView::Direction::Vertical);
  table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
  table_->setDelegate(this);
  addChild(table_, 2);

  noItem_ = PopupResources::label("lblMoreGamesPopupNoItem", kNoItemText);
  noItem_->setTag(kTagNoItemLabel);
  // Hidden until a result is known, so the text does not appear while a request is running.
  noItem_->setVisible(false);
  addChild(noItem_, 4);
  return true;
}

void MoreGamesPopupLayer::setVisible(bool visible) {
  OverlayLayer::setVisible(visible);
  // The list claims touches by its own visibility.
  if (table_) table_->setVisible(visible);
}

void MoreGamesPopupLayer::loadXSell() {
  noItem_->setVisible(false);
  getXSInfo();
}

void MoreGamesPopupLayer::getXSInfo() {
  // The engine is made on the first load and reused by later ones. Until then engine_ is null,
  // which is why the destructor and the touch handler test it.
  if (!engine_) {
    engine_ = std::make_unique<QMFramework::XSEngineWrap>();
    engine_->initWithProductSettings(GameUtils::Utilities::currentVersion());
  }
  // Kept before the request goes out, since the rows need it to turn relative image paths into
  // full addresses.
  baseAddress_ = engine_->getBaseAddress();
  engine_->getXSCampaignListWithPlaceId(kPlacementId, false, this);
}

// The delegate interface asks for this method, but the popup shows no reward campaigns and ignores
// them.
void MoreGamesPopupLayer::receiveRewardCampaigns(const std::vector<QMFramework::XSECampaign>&, int, bool) {}

void MoreGamesPopupLayer::receiveXSCampaigns(const std::vector<QMFramework::XSECampaign>& campaigns, int, bool) {
  // Worker thread: nothing of the popup is touched here. A failed request brings an empty
  // list, which shows as "coming soon".
  handoff_.deliver(campaigns);
}

void MoreGamesPopupLayer::displayCampaigns() {
  if (campaigns_.empty()) {
    noItem_->setVisible(true);
    // The reload is needed for an empty list too, otherwise rows of an earlier result would stay
    // under the label.
    table_->reloadData();
    return;
  }
  noItem_->setVisible(false);
  table_->reloadData();
  // Follows the reload because the offset of the first row depends on how many rows there now are.
  table_->setContentOffset(table_->offsetForIndex(0));
}

void MoreGamesPopupLayer::closeTapped() { hide(true); }

std::size_t MoreGamesPopupLayer::numberOfCellsInTableView(engine::TableView*) { return campaigns_.size(); }

engine::Size MoreGamesPopupLayer::cellSizeForTable(engine::TableView*) {
  return engine::Size(screenWidth(), kRowHeight);
}

engine::RefPtr<engine::TableViewCell> MoreGamesPopupLayer::tableCellAtIndex(engine::TableView* table,
                                                                           std::size_t idx) {
  if (idx >= campaigns_.size()) return nullptr;
  const QMFramework::XSECampaign& campaign = campaigns_[idx];
  const std::string icon = QMFramework::XSEngineWrap::imageUrl(baseAddress_, campaign.targetAppImagePath);
  // The table may have no spare cell. The cast of a null pointer gives null as well, so both that
  // case and a cell of another type lead to a new row below.
  engine::RefPtr<engine::TableViewCell> reused = table != nullptr ? table->dequeueCell() : nullptr;
  if (auto* row = dynamic_cast<MoreGamesRow*>(reused.get())) {
    // A reused row still holds the campaign it showed before, so its content and icon are replaced
    // before it is returned.
    row->update(campaign, icon);
    return reused;
  }
  return MoreGamesRow::create(campaign, icon, cellSizeForTable(table));
}

void MoreGamesPopupLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  auto* row = dynamic_cast<MoreGamesRow*>(cell);
  if (row == nullptr) return;
  // Tracked before the engine is tested, so the tap is counted even if no link can be opened.
  TrackingHelper::getInstance()->track("xsell", "xsell-product", "", 0);
  if (!engine_) return;
  // The URL opener of the device takes web links only; anything else it refuses.
  engine::Console::log("xsell: opening %s", row->getLink().c_str());
  engine_->clickCampaign(row->getLink());
}
