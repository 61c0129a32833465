#pragma once

#include "Classes/layers/OverlayLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

// The loading indicator: the animation "loadingAnimation" turning forever over the dimmed
// screen, with an (empty) text label "textLoadingAnimation" under it.
//
// Created by KVScene::init for its scene and shown through the overlay queue while a request
// runs; main thread.
class LoadingPopupLayer : public OverlayLayer {
 public:
  static engine::RefPtr<LoadingPopupLayer> create();
  bool init() override;

  engine::Sprite* getAnimationSprite() const { return animation_.get(); }
  engine::Label* getTextLabel() const { return text_.get(); }

 protected:
  LoadingPopupLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  engine::RefPtr<engine::Sprite> animation_;
  engine::RefPtr<engine::Label> text_;
};
