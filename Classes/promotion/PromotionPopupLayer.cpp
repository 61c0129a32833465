/*
 * Builds the popup for the active promotion from the layout file in that promotion's own package
 * and keeps its countdown running. init() draws the layout, adds the buttons and the two text
 * labels, and starts a repeating timer that calls countDown(). Positions, fonts and text formats
 * come from the same layout, so artwork and wording change with the package and not with this
 * code. The timer and both buttons end in hide(true), which buy() follows with the purchase.
 */
#include "Classes/promotion/PromotionPopupLayer.h"

#include <cstdio>

#include "Classes/layers/OverlayMenu.h"
#include "Classes/model/data/UserData.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/store/IAPHelper.h"
#include "Classes/store/ShopItemObj.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "libs/GameUtils/include/LabelResourceType.h"
#include "libs/GameUtils/include/LazyDrawer.h"
#include "libs/GameUtils/include/SimpleResoucesParser.h"
#include "libs/GameUtils/include/Utilities.h"

namespace {

// init() pairs this with 360 degrees, so the light turns 24 degrees a second.
constexpr float kLightTurnSeconds = 15.0f;

// The path is worked out again on each call from the version active at that moment, so the lookups
// of one init() agree only while that version stays the same.
SimpleResoucesParser* resources() {
  return SimpleResoucesParser::getInstance(PromotionPopupLayer::layoutPath(UserData::getInstance()->getPromotionActiveVersion()),
                                           PromotionPopupLayer::kSection, PromotionPopupLayer::kResources);
}

// Values other than centre and right fall to left, so an unexpected number in a layout still gives
// a usable alignment.
engine::TextAlignment alignmentOf(int alignment) {
  switch (alignment) {
    case GameUtils::LabelResourceType::kAlignCenter:
      return engine::TextAlignment::Center;
    case GameUtils::LabelResourceType::kAlignRight:
      return engine::TextAlignment::Right;
    default:
      return engine::TextAlignment::Left;
  }
}

}  // namespace

engine::RefPtr<PromotionPopupLayer> PromotionPopupLayer::create() {
  return engine::makeInitialised<PromotionPopupLayer>();
}

// Example: version 7 with a writable path of /data/ gives
// /data/games/resources/promo007/data/layout.plist.
std::string PromotionPopupLayer::layoutPath(int version) {
  std::string dir = engine::FileUtils::getInstance()->getWritablePath();
  // The next piece begins with a slash, so one at the end is dropped to avoid a double one.
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  char path[512];
  std::snprintf(path, sizeof path, "%s%03d%s", (dir + "/games/resources" + "/promo").c_str(), version,
                "/data/layout.plist");
  return path;
}

// Example: 3725 gives 01:02:05. Hours wrap at 24, so 90000 seconds (25 hours) gives 01:00:00, and
// negative input counts as 0.
std::string PromotionPopupLayer::timeText(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
  return text;
}

// A missing layout entry leaves the picture names empty and the position unset, but still gives an
// item. Null comes back only when the item itself cannot be created, and init() then fails.
engine::RefPtr<engine::MenuItemImage> PromotionPopupLayer::makeButton(const std::string& name,
                                                                     engine::MenuItem::Callback callback) {
  auto img = resources()->getImageResource(name);
  auto item = engine::MenuItemImage::create(img ? img->getImg() : "", img ? img->getSelectedImg() : "", "",
                                            std::move(callback));
  if (!item) return nullptr;
  item->setName(name);
  if (img) item->setPosition(img->getPosition());
  // A package without the picture still has a button to tap.
  if (item->getContentSize().width <= 0.0f || item->getContentSize().height <= 0.0f)
    item->setContentSize(engine::Size(PopupResources::kFallbackButtonSize, PopupResources::kFallbackButtonSize));
  return item;
}

// Adds the label to this layer itself, unlike makeButton(), whose item the caller has to put into
// the menu.
engine::RefPtr<engine::Label> PromotionPopupLayer::makeLabel(const std::string& name, const std::string& text) {
  auto d = resources()->getLabelResource(name);
  std::string font = d ? d->getFontName() : std::string();
  // Bitmap fonts are not drawn by this engine's labels; the shipped font stands in.
  if (font.empty() || GameUtils::Utilities::isUsingFNT(font)) font = PopupResources::kFallbackFont;
  const float size = d && d->getFontSize() > 0 ? static_cast<float>(d->getFontSize()) : 12.0f;
  auto label = engine::Label::createWithTTF(text, font, size, d ? d->getSize() : engine::Size(),
                                            alignmentOf(d ? d->getAlignment() : 1));
  // The second try drops the box size and alignment, the third even the text, because the lines
  // below and countDown() use the label without a null check.
  if (!label) label = engine::Label::createWithTTF(text, PopupResources::kFallbackFont, size);
  if (!label) label = engine::Label::create();
  label->setName(name);
  if (d) {
    label->setColor(d->getColor());
    label->setPosition(d->getPosition());
  }
  addChild(label, d ? d->getZOrder() : 3);
  return label;
}

bool PromotionPopupLayer::init() {
  if (!OverlayLayer::init()) return false;
  setName("promotionPopup");
  UserData* user = UserData::getInstance();
  const std::string path = layoutPath(user->getPromotionActiveVersion());
  SimpleResoucesParser* r = resources();
  LazyDrawer::draw(path, this, kSection);

  menu_ = OverlayMenu::create();
  buy_ = makeButton("btnPromoPopupBuy", [this](engine::Ref*) { buy(); });
  close_ = makeButton("btnPromoPopupClose", [this](engine::Ref*) { close(); });
  if (!menu_ || !buy_ || !close_) return false;
  menu_->addItem(buy_);
  menu_->addItem(close_);
  // Order 99 keeps the buttons above the light at 1 and above labels without a layout entry, which
  // go to 3.
  addChild(menu_, 99);

  if (auto img = r->getImageResource("imgPromoPopupLightPurle")) {
    if (auto light = engine::Sprite::create(img->getImg())) {
      light->setName("imgPromoPopupLightPurle");
      light->setPosition(img->getPosition());
      light->runAction(engine::RepeatForever::create(engine::RotateBy::create(kLightTurnSeconds, 360.0f)));
      addChild(light, 1);
    }
  }

  IAPHelper* store = IAPHelper::getInstance();
  const ShopItemObj* product = store->getProduct(user->getPromotionActiveProductId());
  // A product the store does not know gives 0 coins and an empty price, so the popup is still
  // built. Example: an amount of 1250000 is shown as 12500.
  const int coins = product ? product->getItemAmount(0) / 100 : 0;
  auto d1 = r->getLabelResource("txtPromoPopupDescription1");
  const std::string format1 = d1 ? d1->getFormat() : std::string();
  description1_ = makeLabel("txtPromoPopupDescription1",
                            description1Text(format1, coins, store->getCurrencyCode(),
                                             product ? product->getPriceString() : std::string()));
  auto d2 = r->getLabelResource("txtPromoPopupDescription2");
  // Kept as a member because countDown() fills it again on every tick.
  description2Format_ = d2 ? d2->getFormat() : std::string();
  description2_ = makeLabel("txtPromoPopupDescription2", "");

  schedule([this](float) { countDown(); }, 1.0f, kCountDownKey);
  return true;
}

std::string PromotionPopupLayer::description1Text(const std::string& format, int coins, const std::string& currency,
                                                  const std::string& priceText) {
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. An empty code is ruled out first because it would match any text.
  const bool repeated = !currency.empty() && priceText.rfind(currency, 0) == 0;
  std::string text = PopupResources::formatted(
      format, {static_cast<long long>(coins), repeated ? std::string() : currency, priceText});
  if (!repeated) return text;
  // The code's place is empty now: the spaces around it become one.
  std::string out;
  // Runs of spaces anywhere in the text shrink to one: "500 for", two spaces, "$4.99" becomes "500
  // for $4.99".
  for (char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

// The time left is taken from the clock and the stored end time, not counted down, so late or
// skipped ticks add no drift.
void PromotionPopupLayer::countDown() {
  const auto remaining = UserData::getInstance()->getPromotionActiveEndTime() - engine::Clock::now();
  if (remaining <= 0) {
    unschedule(kCountDownKey);
    hide(true);
    return;
  }
  description2_->setString(PopupResources::formatted(description2Format_, {timeText(static_cast<int>(remaining))}));
}

// The local reference keeps the layer alive until this method returns, whatever hide(true)
// releases. The product id comes from the profile, so it does not depend on the hidden layer.
void PromotionPopupLayer::buy() {
  engine::RefPtr<PromotionPopupLayer> keep(this);
  hide(true);
  IAPHelper::getInstance()->directPurchase(UserData::getInstance()->getPromotionActiveProductId());
}

void PromotionPopupLayer::close() {
  engine::RefPtr<PromotionPopupLayer> keep(this);
  hide(true);
}
