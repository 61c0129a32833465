#pragma once

#include <map>
#include <string>

#include "QMApp/XSEngine/XSECampaign.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TableViewCell.h"
#include "engine/render/Texture2D.h"

// One campaign of the more-games list: the row's plate, the game's icon, its name and its
// description, from the layout's "btnMoreGamesRowBg", "imgMoreGamesRowIcon",
// "lblMoreGamesRowTitle" and "lblMoreGamesRowDescription" (placed in row coordinates). Keeps
// the campaign's link for the popup to open.
//
// Icons are cached for the process in memory, by icon address, and kept on the device
// (IconFileCache): a cached or kept icon shows at once, any other is asked for on the game
// server dispatcher's low queue and cached and kept when it arrives; until then (or when it
// never does) the layout's icon picture stays. A pending icon request holds its row, so a
// row goes only once its answers are in. Made and reused by MoreGamesPopupLayer's table;
// main thread.
class MoreGamesRow : public engine::TableViewCell {
 public:
  static engine::RefPtr<MoreGamesRow> create(const QMFramework::XSECampaign& campaign, const std::string& iconUrl,
                                             const engine::Size& size);
  bool init(const QMFramework::XSECampaign& campaign, const std::string& iconUrl, const engine::Size& size);
  // A reused row shows another campaign.
  void update(const QMFramework::XSECampaign& campaign, const std::string& iconUrl);

  const std::string& getLink() const { return link_; }
  const std::string& getIconUrl() const { return iconUrl_; }
  engine::Sprite* getIcon() const { return icon_.get(); }
  engine::Label* getTitleLabel() const { return title_.get(); }
  engine::Label* getDescriptionLabel() const { return description_.get(); }
  // Whether the row shows its campaign's own icon rather than the layout's picture.
  bool showsCampaignIcon() const { return showsIcon_; }

  // The process-wide icon cache (icon address -> texture).
  static engine::Texture2D* cachedIcon(const std::string& url);
  static std::size_t cachedIconCount();
  static void clearIconCache();

 protected:
  MoreGamesRow() = default;
  ~MoreGamesRow() override;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  void showIcon(engine::Texture2D* texture);
  void iconArrived(engine::Ref* answer);

  engine::RefPtr<engine::Sprite> background_;
  engine::RefPtr<engine::Sprite> icon_;
  engine::RefPtr<engine::Label> title_;
  engine::RefPtr<engine::Label> description_;
  engine::RefPtr<engine::Texture2D> placeholder_;
  engine::Size iconSize_;
  std::string link_;
  std::string iconUrl_;
  bool showsIcon_ = false;
};
