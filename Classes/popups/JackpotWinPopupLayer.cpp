/*
 * Keeps the amount and the upgrade number from init() and turns them into text only when the base
 * class first shows the popup. The collect button calls close(), which runs the continuation.
 */
#include "Classes/popups/JackpotWinPopupLayer.h"

#include "Classes/layers/RoundTheme.h"

engine::RefPtr<JackpotWinPopupLayer> JackpotWinPopupLayer::create(double amount, int upgradeNumber) {
  auto popup = engine::RefPtr<JackpotWinPopupLayer>::adopt(new JackpotWinPopupLayer());
  // On a failed init the caller gets null and must check for it.
  if (!popup->init(amount, upgradeNumber)) return nullptr;
  return popup;
}

bool JackpotWinPopupLayer::init(double amount, int upgradeNumber) {
  if (!RoundPopupLayer::init()) return false;
  setName("jackpotWinPopup");
  amount_ = amount;
  upgradeNumber_ = upgradeNumber;
  return true;
}

void JackpotWinPopupLayer::buildContent() {
  addChild(RoundTheme::sprite("imgJackpotPopupBg", {240, 160}), 1);
  // Both texts are messages with the number put in; a table without them still shows it.
  std::string earn = RoundTheme::messageWith("textJackpotEarn", GameUtils::SafeFormat::pack(amount_));
  // An empty string means the message could not supply the text. Where the format "%.2f" applies,
  // an amount of 1234.5 reads 1234.50.
  if (earn.empty()) earn = RoundTheme::formatFloat("textJackpotEarn", "%.2f", amount_);
  std::string upgrade = RoundTheme::messageWith("textJackpotWinUpgrade", GameUtils::SafeFormat::pack(upgradeNumber_));
  if (upgrade.empty()) upgrade = RoundTheme::formatInt("textJackpotWinUpgrade", "%d", upgradeNumber_);
  earnLabel_ = RoundTheme::label("textJackpotEarn", {240, 190}, earn);
  addChild(earnLabel_, 2);
  addChild(RoundTheme::label("textJackpotWinUpgrade", {240, 150}, upgrade), 2);
  addButton("btnJackpotCollect", {240, 70}, [this] { close(); });
}
