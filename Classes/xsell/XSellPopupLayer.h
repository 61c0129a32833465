#pragma once

#include <string>
#include <vector>

#include "Classes/layers/OverlayLayer.h"
#include "QMApp/XSEngine/XSECampaign.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

namespace QMFramework {
class XSEngineWrap;
}

// The lobby's one-time offer of another game: the offer's background with its title, the
// first campaign's picture (fetched from the service), its description, a green button
// captioned with the campaign's name that opens its link, and the grey "NO, get it later".
// Without the picture the popup is never shown.
//
// Created by the lobby (showXSellPopup) as an overlay of the lobby, given the lobby's
// cross-sell engine and the campaigns; main thread. The picture is fetched synchronously,
// bounded in time and size.
class XSellPopupLayer : public OverlayLayer {
 public:
  static constexpr int kTagGreenButton = 1;
  static constexpr float kImageTimeoutSeconds = 5.0f;
  static constexpr std::size_t kMaxImageBytes = 2u * 1024u * 1024u;
  static constexpr const char* kLaterCaption = "NO, get it later";
  // The offer's fonts by role (content/art/README.md).
  static constexpr const char* kTitleFont = "fonts/LobsterTwo-BoldItalic.otf";
  static constexpr const char* kCaptionFont = "fonts/BebasNeue-Bold.otf";
  static constexpr const char* kTextFont = "fonts/Comfortaa-Bold.ttf";

  static engine::RefPtr<XSellPopupLayer> create();
  bool init() override;

  void setXSEngine(QMFramework::XSEngineWrap* engine) { engine_ = engine; }
  // Keeps the list and builds the offer of its first campaign; shows the popup when the
  // campaign's picture arrived.
  void setCampaign(const std::vector<QMFramework::XSECampaign>& campaigns, const std::string& baseAddress);
  // Green button (tag 1): open the campaign; either button: hide.
  void buttonPressed(engine::Ref* item);

  // "xsell/<resolution class>/<file>".
  static std::string picturePath(const std::string& file);

  const std::vector<QMFramework::XSECampaign>& getCampaigns() const { return campaigns_; }
  engine::Sprite* getCampaignSprite() const { return campaignSprite_.get(); }
  engine::Label* getTitleLabel() const { return title_.get(); }
  engine::Label* getDescriptionLabel() const { return description_.get(); }
  engine::MenuItemImage* getGreenButton() const { return green_.get(); }
  engine::MenuItemImage* getGreyButton() const { return grey_.get(); }

 protected:
  XSellPopupLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  engine::RefPtr<engine::MenuItemImage> captionedButton(const std::string& file, const std::string& caption,
                                                        const engine::Color3B& colour);

  QMFramework::XSEngineWrap* engine_ = nullptr;
  std::vector<QMFramework::XSECampaign> campaigns_;
  engine::RefPtr<engine::Menu> menu_;
  engine::RefPtr<engine::Label> title_;
  engine::RefPtr<engine::Sprite> campaignSprite_;
  engine::RefPtr<engine::Label> description_;
  engine::RefPtr<engine::MenuItemImage> green_;
  engine::RefPtr<engine::MenuItemImage> grey_;
};
