#pragma once

#include <functional>

#include "Classes/popups/RoundPopupLayer.h"

// Announces the room's mini-game after three mini-game symbols on a line: the room's intro
// picture and texts, and "minigameBtnStart", which closes it and runs its continuation
// (GameScene::startMiniGame). Created by GameScene::showPopupMiniGameIntro with the room's
// theme in place; main thread.
class MiniGameIntroPopupLayer : public RoundPopupLayer {
 public:
  static engine::RefPtr<MiniGameIntroPopupLayer> create();
  bool init() override;

  void startTapped();

 protected:
  void buildContent() override;
};
