/*
 * Shows the coin packages as a table in which at most one row is ticked, and buys the ticked one.
 * showProductList() asks the catalogue, whose answer in getProductListCallBack() fills selection_,
 * reloads the table and shows the shop. selection_ holds one flag per catalogue index and is the
 * state that the cells, the touch handler and the Buy button share. The shop and its refresh flag
 * are static and outlive any scene; a raised flag takes effect only at the next getInstance().
 */
#include "Classes/store/DynamicCoinShop.h"

#include <cstdio>

#include "Classes/layers/OverlayMenu.h"
#include "Classes/layers/OverlayTableView.h"
#include "Classes/model/data/UserData.h"
#include "Classes/network/data/ProductItemObj.h"
#include "Classes/platform/AndroidUtils.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/promotion/PromotionHelper.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/store/DynamicCoinShopRow.h"
#include "Classes/store/IAPHelper.h"
#include "Classes/store/InAppStore.h"
#include "Classes/store/ShopItemObj.h"
#include "engine/platform/FileUtils.h"
#include "libs/GameUtils/include/LazyDrawer.h"
#include "libs/GameUtils/include/SimpleResoucesParser.h"

namespace {

// Returned by reference so that getInstance() can replace the shop in place; this RefPtr keeps it
// alive between openings.
engine::RefPtr<DynamicCoinShop>& instance() {
  static engine::RefPtr<DynamicCoinShop> shop;
  return shop;
}

bool& refreshRequested() {
  static bool requested = false;
  return requested;
}

SimpleResoucesParser* resources() {
  return SimpleResoucesParser::getInstance(DynamicCoinShop::layoutPath(), DynamicCoinShop::kSection,
                                           DynamicCoinShop::kResources);
}

}  // namespace

DynamicCoinShop* DynamicCoinShop::getInstance() {
  engine::RefPtr<DynamicCoinShop>& shop = instance();
  // A stale shop is hidden and released before its successor is built from the new layout. Should
  // create() fail, the flag is still cleared, but the empty pointer makes the next call try again.
  if (!shop || refreshRequested()) {
    if (shop) {
      shop->hide(true);
      shop = nullptr;
    }
    shop = create();
    refreshRequested() = false;
  }
  if (shop)
    if (KVScene* scene = KVScene::getRunningKVScene()) scene->addOverlay(shop.get());
  return shop.get();
}

engine::RefPtr<DynamicCoinShop> DynamicCoinShop::create() { return engine::makeInitialised<DynamicCoinShop>(); }

void DynamicCoinShop::setRefresh() { refreshRequested() = true; }

bool DynamicCoinShop::isRefreshRequested() { return refreshRequested(); }

std::string DynamicCoinShop::layoutPath() {
  UserData* user = UserData::getInstance();
  if (user->getCoinShopThemeId() == 1) return "coinShop/CS001/data/layout.plist";
  std::string dir = engine::FileUtils::getInstance()->getWritablePath();
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  char path[512];
  // %03d pads the number to three digits, so 7 gives CS007. The number comes from
  // getCoinShopThemeDLId(), not from the id tested above.
  std::snprintf(path, sizeof path, "%s%03d%s", (dir + "/games/resources/coinShop/CS").c_str(),
                user->getCoinShopThemeDLId(), "/data/layout.plist");
  return path;
}

// Without a descriptor the item gets empty picture names and keeps its default position. Null
// comes back only if the item cannot be created, and init() then fails.
engine::RefPtr<engine::MenuItemImage> DynamicCoinShop::makeButton(const std::string& name,
                                                                 engine::MenuItem::Callback callback) {
  auto img = resources()->getImageResource(name);
  auto item = engine::MenuItemImage::create(img ? img->getImg() : "", img ? img->getSelectedImg() : "", "",
                                            std::move(callback));
  if (!item) return nullptr;
  item->setName(name);
  if (img) item->setPosition(img->getPosition());
  // A theme without the picture still has a button to tap.
  if (item->getContentSize().width <= 0.0f || item->getContentSize().height <= 0.0f)
    item->setContentSize(engine::Size(PopupResources::kFallbackButtonSize, PopupResources::kFallbackButtonSize));
  return item;
}

bool DynamicCoinShop::init() {
  if (!OverlayLayer::init()) return false;
  setName("coinShop");
  const std::string path = layoutPath();
  SimpleResoucesParser* r = resources();
  auto row = r->getImageResource("coinShopPopupRow");
  rowHeight_ = row ? static_cast<int>(row->getSize().height) : 0;
  // The row picture's height comes first; a theme without one can give the height as an integer
  // under the same name.
  if (rowHeight_ <= 0) rowHeight_ = r->getInteger("coinShopPopupRow");
  maxRow_ = r->getInteger("coinShopPopupMaxRow");

  LazyDrawer::draw(path, this, kSection);

  auto d = r->getLabelResource("coinShopPopupCurrencyLabel");
  const std::string font = d && !d->getFontName().empty() ? d->getFontName() : PopupResources::kFallbackFont;
  currency_ = engine::Label::createWithTTF("USD", font, d && d->getFontSize() > 0 ? d->getFontSize() : 12.0f,
                                           d ? d->getSize() : engine::Size(), engine::TextAlignment::Center);
  // Steps down from the theme's font to the fallback font and then to a bare label, because the
  // lines below use currency_ unchecked.
  if (!currency_) currency_ = engine::Label::createWithTTF("USD", PopupResources::kFallbackFont, 12.0f);
  if (!currency_) currency_ = engine::Label::create();
  currency_->setName("coinShopPopupCurrencyLabel");
  if (d) {
    currency_->setColor(d->getColor());
    currency_->setPosition(d->getPosition());
  }
  addChild(currency_, d ? d->getZOrder() : 1);

  close_ = makeButton("coinShopPopupCloseBtn", [this](engine::Ref*) { btnCloseTapped(); });
  buy_ = makeButton("coinShopPopupBuyBtn", [this](engine::Ref*) { btnBuyTapped(); });
  menu_ = OverlayMenu::create();
  if (!menu_ || !close_ || !buy_) return false;
  menu_->addItem(close_);
  menu_->addItem(buy_);
  addChild(menu_, 99);

  auto view = r->getImageResource("coinShopPopupView");
  const engine::Size viewSize = view ? view->getSize() : engine::Size();
  table_ = OverlayTableView::create(this, viewSize, true);
  if (!table_) return false;
  if (view) table_->setPosition(view->getPosition());
  table_->setDirection(engine::ScrollView::Direction::Vertical);
  table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
  table_->setDelegate(this);
  // Order 98 keeps the table just below menu_ at 99, so the buttons are drawn over the rows.
  addChild(table_, 98);

  // Comes last so that setVisible() finds table_ and hides it as well.
  setVisible(false);
  return true;
}

void DynamicCoinShop::showProductList() {
  if (!AndroidUtils::isInternetConnected()) {
    if (SystemPopupLayer* offline = SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, false))
      offline->show();
    return;
  }
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->showLoading();
  IAPHelper::getInstance()->getProductList(
      this, [](engine::Ref* target, engine::Ref* products) {
        static_cast<DynamicCoinShop*>(target)->getProductListCallBack(products);
      },
      true);
}

// The argument is unused: the products are read from IAPHelper by index and type, as the cells do.
void DynamicCoinShop::getProductListCallBack(engine::Ref*) {
  IAPHelper* catalogue = IAPHelper::getInstance();
  if (!catalogue->getCurrencyCode().empty()) currency_->setString(catalogue->getCurrencyCode());

  selection_.clear();
  bool chosen = false;
  const int count = catalogue->getProductCountWithType(kProductType);
  // The first product marked as default wins: marks of 0, 1, 0, 1 tick only index 1. A null
  // product still gets an entry, which keeps the indexes aligned with the catalogue.
  for (int i = 0; i < count; ++i) {
    const ShopItemObj* product = catalogue->getProductAtIdxWithType(i, kProductType);
    const bool pick = !chosen && product != nullptr && product->getDefaultChoice() == 1;
    chosen = chosen || pick;
    selection_.push_back(pick);
  }
  // Without a default the third package is ticked; with fewer than three none is, and Buy then
  // just closes the shop.
  if (!chosen && selection_.size() >= 3) selection_[2] = true;

  table_->setCanScroll(count > maxRow_);
  table_->reloadData();
  const float contentHeight = table_->getContentSize().height;
  // Lines up the top edges of content and view: a view 300 high with 500 of rows gives an offset
  // of -200.
  table_->setContentOffset(engine::Vec2(0.0f, table_->getViewSize().height - contentHeight));

  if (KVScene* scene = KVScene::getRunningKVScene()) scene->hideLoading();
  show();
}

void DynamicCoinShop::btnBuyTapped() {
  for (std::size_t i = 0; i < selection_.size(); ++i) {
    if (!selection_[i]) continue;
    // The catalogue is asked again here; if the index yields no product, nothing is bought and the
    // shop still closes.
    if (const ShopItemObj* product =
            IAPHelper::getInstance()->getProductAtIdxWithType(static_cast<int>(i), kProductType))
      InAppStore::getInstance()->buyProduct(product->getAppleProductId().c_str());
    break;
  }
  hide(false);
}

void DynamicCoinShop::btnCloseTapped() {
  hide(false);
  // The first close of the shop after an offer was announced shows that offer.
  if (UserData::getInstance()->getPromotionOpenInCoinShop()) PromotionHelper::getInstance()->showPromotion();
}

void DynamicCoinShop::setVisible(bool visible) {
  OverlayLayer::setVisible(visible);
  if (table_) table_->setVisible(visible);
}

std::size_t DynamicCoinShop::numberOfCellsInTableView(engine::TableView*) {
  const int n = IAPHelper::getInstance()->getProductCountWithType(kProductType);
  // A negative count cast to std::size_t would turn into a huge number of rows.
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

engine::Size DynamicCoinShop::cellSizeForTable(engine::TableView* table) {
  return engine::Size(table != nullptr ? table->getViewSize().width : 0.0f, static_cast<float>(rowHeight_));
}

engine::RefPtr<engine::TableViewCell> DynamicCoinShop::tableCellAtIndex(engine::TableView* table, std::size_t idx) {
  const ShopItemObj* product = IAPHelper::getInstance()->getProductAtIdxWithType(static_cast<int>(idx), kProductType);
  float coins = 0.0f, bonus = 0.0f;
  std::string price;
  bool promote = false;
  if (product != nullptr) {
    coins = static_cast<float>(product->getItemAmount(0)) / 100.0f;
    bonus = static_cast<float>(product->getBonusItemAmount(0)) / 100.0f;
    price = product->getPriceString();
    promote = product->getIsPromote();
  }
  // An item amount of 100000 with a bonus of 25000 gives coins 1000, bonus 250, total 1250 and
  // percent 25. Zero coins give 0 percent instead of a division by zero.
  const float total = coins + bonus;
  const float percent = coins > 0.0f ? bonus / coins * 100.0f : 0.0f;
  const bool checked = idx < selection_.size() && selection_[idx];
  const int index = static_cast<int>(idx);
  engine::RefPtr<engine::TableViewCell> reused = table != nullptr ? table->dequeueCell() : nullptr;
  engine::RefPtr<engine::TableViewCell> cell;
  // A recycled row may still show another product, so updateRow() gets the same full set of values
  // as create().
  if (auto* row = dynamic_cast<DynamicCoinShopRow*>(reused.get())) {
    row->updateRow(checked, coins, percent, total, price, index, promote);
    cell = reused;
  } else {
    cell = DynamicCoinShopRow::create(checked, coins, percent, total, price, index, promote);
  }
  if (cell) cell->setContentSize(cellSizeForTable(table));
  return cell;
}

void DynamicCoinShop::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
  auto* touched = dynamic_cast<DynamicCoinShopRow*>(cell);
  if (touched == nullptr) return;
  selection_.assign(selection_.size(), false);
  // Only the rows in use need unticking by hand; others take their tick from selection_ when
  // tableCellAtIndex() fills them.
  for (const auto& used : table->getCellsUsed())
    if (auto* row = dynamic_cast<DynamicCoinShopRow*>(used.get())) row->setChecked(false);
  const int i = touched->getIndex();
  if (i >= 0 && static_cast<std::size_t>(i) < selection_.size()) selection_[static_cast<std::size_t>(i)] = true;
  touched->setChecked(true);
}
