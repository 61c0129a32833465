/*
 * Puts up a fixed panel of a background, three texts and one button when the base class first
 * shows it; the button calls close(), which hides the popup before the continuation runs.
 */
#include "Classes/popups/JackpotActivatePopupLayer.h"

#include "Classes/layers/RoundTheme.h"

engine::RefPtr<JackpotActivatePopupLayer> JackpotActivatePopupLayer::create() {
  return engine::makeInitialised<JackpotActivatePopupLayer>();
}

bool JackpotActivatePopupLayer::init() {
  if (!RoundPopupLayer::init()) return false;
  setName("jackpotActivatePopup");
  return true;
}

void JackpotActivatePopupLayer::buildContent() {
  addChild(RoundTheme::sprite("imgJackpotPopupBg", {240, 160}), 1);
  for (const char* key : {"textJackpotActivateTitle", "textJackpotAcriveTitle", "textJackpotActivateInstruction"})
    addChild(RoundTheme::label(key, {240, 160}, RoundTheme::message(key)), 2);
  addButton("btnJackpotStart", {240, 70}, [this] { close(); });
}
