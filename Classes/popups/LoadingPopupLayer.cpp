/*
 * Builds the indicator completely in init(), from the animation descriptor or, when the layout has
 * none, from a plain sprite of the same name.
 */
#include "Classes/popups/LoadingPopupLayer.h"

#include "Classes/popups/PopupResources.h"
#include "engine/actions/RepeatForever.h"
#include "libs/GameUtils/include/GameResources.h"

engine::RefPtr<LoadingPopupLayer> LoadingPopupLayer::create() { return engine::makeInitialised<LoadingPopupLayer>(); }

bool LoadingPopupLayer::init() {
  if (!OverlayLayer::init()) return false;
  auto descriptor = GameUtils::GameResources::getInstance()->getAnimateImageResource("loadingAnimation");
  if (descriptor) {
    // the descriptor's picture is a frame pattern: rest on the first frame it names
    animation_ = descriptor->createFirstFrameSprite();
    animation_->setName("loadingAnimation");
    animation_->setPosition(descriptor->getPosition());
    // A descriptor without an animation leaves the first frame standing still.
    if (auto animate = descriptor->getAnimate()) animation_->runAction(engine::RepeatForever::create(animate));
  } else {
    // No action is run on this sprite, so the fallback does not move by itself.
    animation_ = PopupResources::sprite("loadingAnimation");
  }
  addChild(animation_);
  text_ = PopupResources::label("textLoadingAnimation");
  addChild(text_);
  return true;
}
