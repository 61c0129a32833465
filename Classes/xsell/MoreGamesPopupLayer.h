#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/layers/OverlayLayer.h"
#include "Classes/layers/OverlayMenu.h"
#include "Classes/layers/OverlayTableView.h"
#include "Classes/xsell/CampaignHandoff.h"
#include "QMApp/XSEngine/XSEngineDelegate.h"
#include "QMApp/XSEngine/XSEngineWrap.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/TableViewDataSource.h"
#include "engine/nodes/TableViewDelegate.h"

// The more-games popup: the maker's other games from the cross-sell service (placement 1),
// one MoreGamesRow each in a list as wide as the screen; a tapped row is tracked and opens
// the game's link; with no campaign it says "More Games coming soon!".
//
// Created by the settings popup (showMoreGames) as an overlay of the running scene, which
// then calls loadXSell() and show(). The campaigns arrive on the engine's worker thread and
// are shown on the main thread; the popup stops listening when it is destroyed. Main thread.
class MoreGamesPopupLayer : public OverlayLayer,
                            public QMFramework::XSEngineDelegate,
                            public engine::TableViewDataSource,
                            public engine::TableViewDelegate {
 public:
  static constexpr int kPlacementId = 1;
  static constexpr int kTagNoItemLabel = 1024;
  static constexpr float kListHeight = 220.0f;
  static constexpr float kRowHeight = 53.0f;
  static constexpr const char* kNoItemText = "More Games coming soon!";

  static engine::RefPtr<MoreGamesPopupLayer> create();
  bool init() override;

  // Asks the service for the campaigns of the list.
  void loadXSell();
  void getXSInfo();
  // Main thread, the frame after the campaigns arrived.
  void displayCampaigns();
  void closeTapped();
  void setVisible(bool visible) override;

  // XSEngineDelegate: worker thread.
  void receiveRewardCampaigns(const std::vector<QMFramework::XSECampaign>& campaigns, int status,
                              bool failed) override;
  void receiveXSCampaigns(const std::vector<QMFramework::XSECampaign>& campaigns, int status, bool failed) override;

  // Table.
  std::size_t numberOfCellsInTableView(engine::TableView* table) override;
  engine::Size cellSizeForTable(engine::TableView* table) override;
  engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::size_t idx) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  const std::vector<QMFramework::XSECampaign>& getCampaigns() const { return campaigns_; }
  OverlayTableView* getTable() const { return table_.get(); }
  engine::Label* getNoItemLabel() const { return noItem_.get(); }
  OverlayMenu* getMenu() const { return menu_.get(); }
  engine::MenuItemImage* getCloseButton() const { return close_.get(); }

 protected:
  MoreGamesPopupLayer() = default;
  ~MoreGamesPopupLayer() override;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  std::unique_ptr<QMFramework::XSEngineWrap> engine_;
  CampaignHandoff handoff_{[this](const std::vector<QMFramework::XSECampaign>& campaigns) {
    campaigns_ = campaigns;
    scheduleOnce([this](float) { displayCampaigns(); }, 0.0f, "MoreGamesPopupLayer::displayCampaigns");
  }};
  std::vector<QMFramework::XSECampaign> campaigns_;
  std::string baseAddress_;
  engine::RefPtr<OverlayMenu> menu_;
  engine::RefPtr<engine::MenuItemImage> close_;
  engine::RefPtr<OverlayTableView> table_;
  engine::RefPtr<engine::Label> noItem_;
};
