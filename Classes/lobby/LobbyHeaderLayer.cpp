/*
 * Lays the coins and level displays and a two-button menu over a background. The update calls go
 * straight to those displays, and they and setAllButtonEnable use the child pointers unchecked, so
 * init must have succeeded first.
 */
#include "Classes/lobby/LobbyHeaderLayer.h"

#include "Classes/popups/PopupResources.h"
#include "Classes/popups/SettingsPopupLayer.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/platform/Console.h"

engine::RefPtr<LobbyHeaderLayer> LobbyHeaderLayer::create() { return engine::makeInitialised<LobbyHeaderLayer>(); }

bool LobbyHeaderLayer::init() {
  if (!engine::Layer::init()) return false;
  setName("lobbyHeader");
  addChild(PopupResources::sprite("lobbyHeaderBg"), 0);
  coins_ = UserCoinsLayer::create();
  level_ = UserLevelLayer::create();
  // Both displays are needed: with either one missing, init fails before anything but the
  // background is added.
  if (!coins_ || !level_) return false;
  addChild(coins_, 1);
  addChild(level_, 1);
  auto achievements = PopupResources::button("btnAchievement", [this](engine::Ref*) { showAchievementList(); });
  auto setting = PopupResources::button("btnSetting", [this](engine::Ref*) { settings(); });
  if (!achievements || !setting) return false;
  menu_ = engine::Menu::create(achievements, setting);
  menu_->setPosition(0.0f, 0.0f);
  addChild(menu_, 2);
  return true;
}

void LobbyHeaderLayer::setAllButtonEnable(bool enabled) {
  coins_->setAllButtonEnable(enabled);
  // Items are switched one by one as well as the menu itself; a child that is not a MenuItem is
  // passed over.
  for (const auto& child : menu_->getChildren())
    if (auto* item = dynamic_cast<engine::MenuItem*>(child.get())) item->setEnabled(enabled);
  menu_->setEnabled(enabled);
}

void LobbyHeaderLayer::settings() {
  // The tap is tracked even when there is no popup to show.
  if (SettingsPopupLayer* popup = SettingsPopupLayer::getInstance()) popup->show();
  TrackingHelper::getInstance()->track("Lobby button", "Settings");
}

void LobbyHeaderLayer::showAchievementList() {
  // The achievement list popup comes with the achievement screens.
  engine::Console::log("achievement list requested from the lobby");
}
