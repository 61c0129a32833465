/*
 * Fills one list row from a campaign and looks for its icon in three places in turn: the in-memory
 * map, the copy kept on the device, then a server request. init builds the child nodes once and
 * hands over to update, which a reused row goes through again. Answers come back through
 * iconArrived, which feeds both stores, and every change of picture goes through showIcon. The map
 * is shared by all rows and has no lock, so it must stay on one thread.
 */
#include "Classes/xsell/MoreGamesRow.h"

#include <algorithm>

#include "Classes/network/GameServerHelper.h"
#include "Classes/network/data/RefDictionary.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/xsell/IconFileCache.h"

namespace {

// Built on first use. Each entry holds a reference to its texture, and nothing is dropped until
// clearIconCache.
std::map<std::string, engine::RefPtr<engine::Texture2D>>& icons() {
  static std::map<std::string, engine::RefPtr<engine::Texture2D>> cache;
  return cache;
}

}  // namespace

// Uses find, since operator[] would insert a null texture on a miss and cachedIconCount would
// count it.
engine::Texture2D* MoreGamesRow::cachedIcon(const std::string& url) {
  auto it = icons().find(url);
  return it == icons().end() ? nullptr : it->second.get();
}

std::size_t MoreGamesRow::cachedIconCount() { return icons().size(); }

void MoreGamesRow::clearIconCache() { icons().clear(); }

engine::RefPtr<MoreGamesRow> MoreGamesRow::create(const QMFramework::XSECampaign& campaign, const std::string& iconUrl,
                                                  const engine::Size& size) {
  return engine::makeInitialised<MoreGamesRow>(campaign, iconUrl, size);
}

MoreGamesRow::~MoreGamesRow() = default;

bool MoreGamesRow::init(const QMFramework::XSECampaign& campaign, const std::string& iconUrl,
                        const engine::Size& size) {
  if (!engine::TableViewCell::init()) return false;
  setContentSize(size);
  background_ = PopupResources::sprite("btnMoreGamesRowBg");
  icon_ = PopupResources::sprite("imgMoreGamesRowIcon");
  title_ = PopupResources::label("lblMoreGamesRowTitle");
  description_ = PopupResources::label("lblMoreGamesRowDescription");
  // Taken before update can replace the texture; showIcon(nullptr) returns to this picture.
  placeholder_ = engine::RefPtr<engine::Texture2D>(icon_->getTexture());
  iconSize_ = icon_->getContentSize();
  // With an empty box the scale in showIcon would come out as 0 and hide the icon.
  if (iconSize_.width <= 0.0f || iconSize_.height <= 0.0f) iconSize_ = engine::Size(44.0f, 44.0f);
  addChild(background_, 0);
  addChild(icon_, 1);
  addChild(title_, 1);
  addChild(description_, 1);
  update(campaign, iconUrl);
  return true;
}

void MoreGamesRow::update(const QMFramework::XSECampaign& campaign, const std::string& iconUrl) {
  link_ = campaign.link;
  title_->setString(campaign.name);
  description_->setString(campaign.description);
  iconUrl_ = iconUrl;
  // Clears the icon of the campaign shown before, which would otherwise stay next to the new title
  // until an answer came.
  showIcon(nullptr);
  if (iconUrl_.empty()) return;
  if (engine::Texture2D* cached = cachedIcon(iconUrl_)) {
    showIcon(cached);
    return;
  }
  // Kept on the device by an earlier run.
  if (engine::RefPtr<engine::Texture2D> kept = IconFileCache::load(iconUrl_)) {
    icons()[iconUrl_] = kept;
    showIcon(kept.get());
    return;
  }
  GameServerHelper::getInstance()->xseIcon(this, iconUrl_, static_cast<int>(getIdx()),
                                           [](engine::Ref* target, engine::Ref* answer) {
                                             static_cast<MoreGamesRow*>(target)->iconArrived(answer);
                                           });
}

// An answer of another type, or one without a texture or address, is dropped: nothing is cached
// and the row keeps what it shows.
void MoreGamesRow::iconArrived(engine::Ref* answer) {
  auto* icon = dynamic_cast<RefDictionary*>(answer);
  if (icon == nullptr) return;
  auto* texture = icon->get<engine::Texture2D>("texture");
  const std::string url = icon->stringForKey("requestUrl");
  if (texture == nullptr || url.empty()) return;
  icons()[url] = engine::RefPtr<engine::Texture2D>(texture);
  IconFileCache::store(url, icon->stringForKey("data"));
  // A reused row may show another campaign by now: the icon is kept for when it shows again.
  if (url == iconUrl_) showIcon(texture);
}

void MoreGamesRow::showIcon(engine::Texture2D* texture) {
  showsIcon_ = texture != nullptr;
  icon_->setTexture(engine::RefPtr<engine::Texture2D>(showsIcon_ ? texture : placeholder_.get()));
  icon_->setScale(1.0f);
  // The smaller ratio wins, so neither side leaves the box: a 100 x 50 icon in a 44 x 44 box gets
  // min(0.44, 0.88) = 0.44 and shows as 44 x 22.
  const engine::Size shown = icon_->getContentSize();
  // Any icon fills the layout's icon box, keeping its shape.
  if (shown.width > 0.0f && shown.height > 0.0f)
    icon_->setScale(std::min(iconSize_.width / shown.width, iconSize_.height / shown.height));
}
