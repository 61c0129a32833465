#include "Classes/popups/LoadingPopupLayer.h"

#include "Classes/popups/PopupResources.h"
#include "engine/actions/RepeatForever.h"
#include "libs/GameUtils/include/GameResources.h"

engine::RefPtr<LoadingPopupLayer> LoadingPopupLayer::create() { return engine::makeInitialised<LoadingPopupLayer>(); }

bool LoadingPopupLayer::init() {
  if (!OverlayLayer::init()) return false;
  auto descriptor = GameUtils::GameResources::getInstance()->getAnimateImageResource("loadingAnimation");
  animation_ = PopupResources::sprite("loadingAnimation");
  if (descriptor) {
    if (auto animate = descriptor->getAnimate()) animation_->runAction(engine::RepeatForever::create(animate));
  }
  addChild(animation_);
  text_ = PopupResources::label("textLoadingAnimation");
  addChild(text_);
  return true;
}
