/*
 * Builds the alert from named resources in init(). The text setters write straight into the labels
 * made there, so they need an initialised popup.
 */
#include "Classes/popups/AlertPopupLayer.h"

#include "Classes/popups/PopupResources.h"
#include "Classes/scenes/KVScene.h"

engine::RefPtr<AlertPopupLayer> AlertPopupLayer::create() { return engine::makeInitialised<AlertPopupLayer>(); }

bool AlertPopupLayer::init() {
  if (!OverlayLayer::init()) return false;
  addChild(PopupResources::sprite("alertPopupImgBg"));
  title_ = PopupResources::label("alertPopupLabelTitle");
  addChild(title_);
  message_ = PopupResources::label("alertPopupLabelMsg");
  addChild(message_);
  ok_ = PopupResources::button("alertPopupBtnOk", [this](engine::Ref*) { confirm(); });
  auto menu = PopupResources::overlayMenu();
  // Without the button or its menu the player could not dismiss the alert, so creation fails.
  if (!ok_ || !menu) return false;
  menu->addItem(ok_);
  addChild(menu);
  return true;
}

void AlertPopupLayer::setTitle(const std::string& title) { title_->setString(title); }

void AlertPopupLayer::setMessage(const std::string& message) { message_->setString(message); }

void AlertPopupLayer::confirm() {
  hide(false);
  // With no running scene there is nothing to resume, and the alert just hides.
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->resumeAutoSpin();
}
