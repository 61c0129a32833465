/*
 * Builds a full-screen offer in two stages. init lays out what does not depend on a campaign:
 * background, title and the grey button. setCampaign then fetches the picture, adds the picture,
 * description and green button, and calls show() last, so an offer that fails on the way stays
 * hidden. Both buttons end in buttonPressed, which tells them apart by tag and reads the link from
 * the stored campaign list. The engine has to be set before the green button is tapped, or the tap
 * only hides the popup.
 */
#include "Classes/xsell/XSellPopupLayer.h"

#include "Classes/layers/OverlayMenu.h"
#include "Classes/popups/PopupResources.h"
#include "QMApp/XSEngine/XSEngineWrap.h"
#include "engine/platform/Console.h"
#include "engine/render/Texture2D.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/HttpRequest.h"
#include "libs/GameUtils/include/Utilities.h"

namespace {

constexpr float kTitleSize = 25.0f;
constexpr float kTextSize = 15.0f;
constexpr float kTextWidth = 300.0f;
constexpr float kTitleLeft = 33.0f;
constexpr float kTitleBelowTop = 40.0f;
// Distances down from the middle of the screen, subtracted because y grows upwards. On a 320-point
// high screen the middle is 160, so the description sits at 115, the green button at 160 - 45 - 45
// = 70 and the grey one at 25.
constexpr float kGreyBelowMiddle = 135.0f;
constexpr float kDescriptionBelowMiddle = 45.0f;
constexpr float kGreenBelowDescription = 45.0f;
const engine::Color3B kGreyCaption(120, 114, 96);
const engine::Color3B kGold(255, 214, 80);

// Each side falls back on its own, to 480 or 320, when the configuration holds zero or less for
// it.
engine::Size designed() {
  auto config = GameUtils::GameConfigs::getInstance();
  const int w = config->getDesignedWidth() > 0 ? config->getDesignedWidth() : 480;
  const int h = config->getDesignedHeight() > 0 ? config->getDesignedHeight() : 320;
  return engine::Size(static_cast<float>(w), static_cast<float>(h));
}

// Tries the wanted font, then the fallback font, then a label without text. Callers use the result
// without a null check, so the last step has to stay.
engine::RefPtr<engine::Label> makeLabel(const std::string& text, const char* font, float size, float width,
                                        engine::TextAlignment alignment) {
  auto label = engine::Label::createWithTTF(text, font, size, engine::Size(width, 0.0f), alignment);
  if (!label) label = engine::Label::createWithTTF(text, PopupResources::kFallbackFont, size, engine::Size(width, 0.0f));
  if (!label) label = engine::Label::create();
  return label;
}

}  // namespace

engine::RefPtr<XSellPopupLayer> XSellPopupLayer::create() { return engine::makeInitialised<XSellPopupLayer>(); }

std::string XSellPopupLayer::picturePath(const std::string& file) {
  return "xsell/" + GameUtils::Utilities::deviceTypeByRelresolution() + "/" + file;
}

// Gives null only when the menu item cannot be made. init treats that as a failure, while
// setCampaign goes on without the green button.
engine::RefPtr<engine::MenuItemImage> XSellPopupLayer::captionedButton(const std::string& file,
                                                                      const std::string& caption,
                                                                      const engine::Color3B& colour) {
  // "btn_green.png" is pressed as "btn_green_selected.png".
  const std::string pressed = file.substr(0, file.rfind('.')) + "_selected.png";
  auto item = engine::MenuItemImage::create(picturePath(file), picturePath(pressed),
                                            [this](engine::Ref* sender) { buttonPressed(sender); });
  if (!item) return nullptr;
  // An item without a width gets a size of its own, as the caption is centred on that size below.
  if (item->getContentSize().width <= 0.0f)
    item->setContentSize(engine::Size(200.0f, PopupResources::kFallbackButtonSize));
  auto label = makeLabel(caption, kCaptionFont, kTextSize, kTextWidth, engine::TextAlignment::Center);
  label->setName("caption");
  label->setColor(colour);
  label->setPosition(item->getContentSize().width / 2.0f, item->getContentSize().height / 2.0f);
  item->addChild(label, 1);
  return item;
}

bool XSellPopupLayer::init() {
  if (!OverlayLayer::init()) return false;
  setName("xsellPopup");
  const engine::Size size = designed();
  // Half of what the screen has beyond 480 x 320, in whole points: a 568 x 320 screen gives ox =
  // 44 and oy = 0, and a width of 481 gives 0 because the integer division drops the rest.
  const float ox = static_cast<float>((static_cast<int>(size.width) - 480) / 2);
  const float oy = static_cast<float>((static_cast<int>(size.height) - 320) / 2);
  // The scene is shifted to centre the 480 x 320 design; the offer is laid out on the whole
  // designed screen instead.
  setPosition(-ox, -oy);

  auto background = engine::Sprite::create(picturePath("bg.jpg"));
  if (!background) background = engine::Sprite::create();
  background->setName("xsellBackground");
  background->setPosition(size.width / 2.0f, size.height / 2.0f);
  addChild(background, 0);

  title_ = makeLabel(PopupResources::message("textXSellPopupTitle"), kTitleFont, kTitleSize, 0.0f,
                     engine::TextAlignment::Left);
  title_->setName("xsellTitle");
  title_->setColor(kGold);
  // 33 points in from the left edge of the centred 480-point design area.
  title_->setPosition(title_->getContentSize().width / 2.0f + kTitleLeft + ox, size.height - kTitleBelowTop);
  addChild(title_, 1);

  menu_ = PopupResources::overlayMenu();
  grey_ = captionedButton("btn_grey.png", kLaterCaption, kGreyCaption);
  // The grey button is always part of a usable popup: without it an offer could be shown with no
  // way to decline, so creation fails instead.
  if (!menu_ || !grey_) return false;
  grey_->setName("xsellLaterButton");
  grey_->setPosition(size.width / 2.0f, size.height / 2.0f - kGreyBelowMiddle);
  menu_->addItem(grey_);
  addChild(menu_, 2);
  return true;
}

// Call it after init, since it adds to menu_. The early returns come before the first addChild, so
// a failed fetch leaves the layer as init built it, though the campaign list is already replaced.
void XSellPopupLayer::setCampaign(const std::vector<QMFramework::XSECampaign>& campaigns,
                                  const std::string& baseAddress) {
  campaigns_ = campaigns;
  if (campaigns_.empty()) return;
  // Refers into the member copy, not the caller's vector, so it stays valid as long as campaigns_
  // is not changed.
  const QMFramework::XSECampaign& campaign = campaigns_.front();
  const std::string url = QMFramework::XSEngineWrap::imageUrl(baseAddress, campaign.campaignImagePath);
  engine::Console::log("XS Popup Image Url, %s", url.c_str());
  if (url.empty()) return;

  GameUtils::HttpRequest request;
  request.setUrl(url);
  request.setTimeoutSeconds(static_cast<long>(kImageTimeoutSeconds));
  request.setMaxResponseBytes(kMaxImageBytes);
  // A failed request and an empty body are treated alike: there is no picture, hence no offer.
  if (request.doGet() != 0 || request.getResponse().empty()) return;
  const std::string& data = request.getResponse();
  engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithData(data.data(), data.size(), url);
  engine::RefPtr<engine::Sprite> sprite = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
  // Only a picture makes an offer: an answer that is not one leaves the popup unshown.
  if (!sprite) return;

  const engine::Size size = designed();
  const float middle = size.height / 2.0f;
  campaignSprite_ = sprite;
  campaignSprite_->setName("xsellCampaignPicture");
  // With the sprite anchored at its centre, its lower edge ends a sixth of its height below the
  // middle. A picture 180 high is centred 60 above and reaches 30 below, clear of the
  // description's centre at 45 below.
  campaignSprite_->setPosition(size.width / 2.0f, middle + campaignSprite_->getContentSize().height / 3.0f);
  addChild(campaignSprite_, 1);

  description_ = makeLabel(campaign.description, kTextFont, kTextSize, kTextWidth, engine::TextAlignment::Center);
  description_->setName("xsellDescription");
  description_->setColor(engine::Color3B::black());
  description_->setPosition(size.width / 2.0f, middle - kDescriptionBelowMiddle);
  addChild(description_, 1);

  green_ = captionedButton("btn_green.png", campaign.name, engine::Color3B(255, 248, 230));
  // Without a green button the offer is still shown, with the grey button as its only choice.
  if (green_) {
    green_->setName("xsellPlayButton");
    green_->setTag(kTagGreenButton);
    green_->setPosition(size.width / 2.0f, middle - kDescriptionBelowMiddle - kGreenBelowDescription);
    menu_->addItem(green_);
  }
  show();
}

// Only the green button is given the tag here; any other sender, a missing engine or an empty list
// skips the link. hide runs in every case, so a tap closes the popup whether or not a link was
// opened.
void XSellPopupLayer::buttonPressed(engine::Ref* item) {
  auto* node = dynamic_cast<engine::Node*>(item);
  if (node != nullptr && node->getTag() == kTagGreenButton && engine_ != nullptr && !campaigns_.empty()) {
    engine::Console::log("xsell: opening %s", campaigns_.front().link.c_str());
    engine_->clickCampaign(campaigns_.front().link);
  }
  hide(true);
}
