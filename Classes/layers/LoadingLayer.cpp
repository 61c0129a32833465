/*
 * Assembles the loading picture from three themed sprites and wraps the last one in a progress
 * timer that setPercentage drives.
 */
#include "Classes/layers/LoadingLayer.h"

#include "Classes/popups/PopupResources.h"

engine::RefPtr<LoadingLayer> LoadingLayer::create() { return engine::makeInitialised<LoadingLayer>(); }

bool LoadingLayer::init() {
  if (!engine::Layer::init()) return false;
  setName("loadingLayer");
  addChild(PopupResources::sprite("imgLoadingLayerBg"), 0);
  addChild(PopupResources::sprite("imgLoadingLayerLoadingBg"), 1);
  engine::RefPtr<engine::Sprite> barSprite = PopupResources::sprite("imgLoadingLayerLoadingBar");
  const engine::Vec2 position = barSprite->getPosition();
  // The place moves from the sprite to the timer; left on the sprite too, it could shift the
  // picture inside the bar.
  barSprite->setPosition(0.0f, 0.0f);
  bar_ = engine::ProgressTimer::create(barSprite);
  if (!bar_) return false;
  bar_->setName("imgLoadingLayerLoadingBar");
  bar_->setType(engine::ProgressTimer::Type::Bar);
  bar_->setMidpoint(engine::Vec2(0.0f, 0.5f));
  // Only the width changes with progress: at 25 percent the left quarter shows at full height.
  bar_->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
  bar_->setPercentage(0.0f);
  bar_->setPosition(position);
  addChild(bar_, 2);
  return true;
}
