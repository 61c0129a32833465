#pragma once

#include <string>
#include <vector>

#include "Classes/layers/OverlayLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/TableViewDataSource.h"
#include "engine/nodes/TableViewDelegate.h"

class OverlayMenu;
class OverlayTableView;
class ShopItemObj;

// The coin shop: the overlay in which the player picks one of the catalogue's coin packages
// ("COIN_SHOP" products) and buys it. Its look comes entirely from the current coin-shop
// theme's layout file (theme 1 ships with the game, others arrive as theme packages): the
// section "DynamicCoinShop" holds its descriptors under "Resources" and its decoration.
//
// Process-wide (`getInstance()`, which also moves it onto the running scene), rebuilt once
// after each theme change (`setRefresh()`, raised by the profile). Opened from the room's coin
// display, the in-game offers and after a coin purchase, always by `showProductList()`.
// Main thread.
class DynamicCoinShop : public OverlayLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr const char* kSection = "DynamicCoinShop";
  static constexpr const char* kResources = "Resources";
  static constexpr const char* kProductType = "COIN_SHOP";

  static DynamicCoinShop* getInstance();
  static engine::RefPtr<DynamicCoinShop> create();
  bool init() override;
  static void setRefresh();
  static bool isRefreshRequested();
  // The layout file of the current theme.
  static std::string layoutPath();

  // Without a connection the no-connection popup; else the loading indicator and the
  // catalogue (refreshed in the background), then the shop.
  void showProductList();
  void getProductListCallBack(engine::Ref* products);
  void btnBuyTapped();
  void btnCloseTapped();
  void setVisible(bool visible) override;

  std::size_t numberOfCellsInTableView(engine::TableView* table) override;
  engine::Size cellSizeForTable(engine::TableView* table) override;
  engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::size_t idx) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  const std::vector<bool>& getSelection() const { return selection_; }
  OverlayTableView* getTable() const { return table_.get(); }
  engine::Label* getCurrencyLabel() const { return currency_.get(); }
  engine::MenuItemImage* getBuyButton() const { return buy_.get(); }
  engine::MenuItemImage* getCloseButton() const { return close_.get(); }
  int getRowHeight() const { return rowHeight_; }
  int getMaxRow() const { return maxRow_; }

 protected:
  DynamicCoinShop() = default;
  ~DynamicCoinShop() override = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  engine::RefPtr<engine::MenuItemImage> makeButton(const std::string& name, engine::MenuItem::Callback callback);

  engine::RefPtr<engine::Label> currency_;
  int rowHeight_ = 0;
  int maxRow_ = 0;
  std::vector<bool> selection_;
  engine::RefPtr<OverlayTableView> table_;
  engine::RefPtr<OverlayMenu> menu_;
  engine::RefPtr<engine::MenuItemImage> buy_;
  engine::RefPtr<engine::MenuItemImage> close_;
};
