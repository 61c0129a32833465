/*
 * Fills the inherited popup with a themed picture, an animation, two texts and a start button
 * whose tap only closes the layer.
 */
#include "Classes/minigame/MiniGameIntroPopupLayer.h"

#include "Classes/layers/RoundTheme.h"

engine::RefPtr<MiniGameIntroPopupLayer> MiniGameIntroPopupLayer::create() {
  return engine::makeInitialised<MiniGameIntroPopupLayer>();
}

bool MiniGameIntroPopupLayer::init() {
  if (!RoundPopupLayer::init()) return false;
  setName("miniGameIntroPopup");
  return true;
}

void MiniGameIntroPopupLayer::buildContent() {
  addChild(RoundTheme::sprite("minigameIntroBg", {240, 160}), 1);
  addChild(RoundTheme::animatedSprite("minigameIntroAnimation", {240, 185}), 2);
  // Each key names both the label's theme entry and its message, so a text added here needs both
  // under one name.
  for (const char* key : {"textMiniGameIntroTitle", "textMiniGameIntroBody"})
    addChild(RoundTheme::label(key, {240, 160}, RoundTheme::message(key)), 3);
  addButton("minigameBtnStart", {240, 70}, [this] { startTapped(); });
}

void MiniGameIntroPopupLayer::startTapped() { close(); }
