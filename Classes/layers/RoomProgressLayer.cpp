/*
 * Shows a room's star level, its upgrade button and a bar of the experience spent in the current
 * level. The profile supplies level, experience and status; spent_ is the local figure behind the
 * bar, which spendCoins advances between the full refreshes that recompute it. The status alone
 * decides whether stars or button show, and the refresh methods read the level anew, so the
 * profile must be up to date before they run.
 */
#include "Classes/layers/RoomProgressLayer.h"

#include <cstdio>

#include "Classes/layers/RoundTheme.h"
#include "Classes/logic/progression/RoomProgression.h"
#include "Classes/model/data/UserData.h"
#include "Classes/platform/InternetUtils.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/GameScene.h"
#include "Classes/tracking/TrackingHelper.h"

engine::RefPtr<RoomProgressLayer> RoomProgressLayer::create(GameScene* scene, int roomId) {
  auto layer = engine::RefPtr<RoomProgressLayer>::adopt(new RoomProgressLayer());
  if (!layer->init(scene, roomId)) return nullptr;
  return layer;
}

bool RoomProgressLayer::init(GameScene* scene, int roomId) {
  if (!engine::Layer::init() || !scene) return false;
  scene_ = scene;
  roomId_ = roomId;
  setName("roomProgress");
  stars_ = RoundTheme::spriteWithInt("imgStar", {60.0f, 215.0f}, UserData::getInstance()->getRoomLevel(roomId));
  addChild(stars_, 1);
  btnUpgrade_ = RoundTheme::button("btnUpgrade", {60.0f, 215.0f}, [this](engine::Ref*) { upgradeTapped(); });
  menu_ = engine::Menu::create(btnUpgrade_);
  menu_->setPosition(0.0f, 0.0f);
  addChild(menu_, 2);
  bar_ = engine::ProgressTimer::create(RoundTheme::sprite("imgGreenBar", {0.0f, 0.0f}));
  bar_->setName("imgGreenBar");
  // This sprite serves only to find the themed position, with {60, 200} as the fallback.
  bar_->setPosition(RoundTheme::sprite("imgGreenBar", {60.0f, 200.0f})->getPosition());
  bar_->setPercentage(0.0f);
  addChild(bar_, 1);
  refreshRoomUpgradeProgress();
  return true;
}

void RoomProgressLayer::refreshCoinSpent() {
  UserData* profile = UserData::getInstance();
  spent_ = RoomProgression::progressInStarLevel(profile->getRoomExperience(roomId_), profile->getRoomLevel(roomId_),
                                                scene_->getProgressionConfig());
}

void RoomProgressLayer::refreshRoomUpgradeProgressBar() {
  const float percentage = static_cast<float>(RoomProgression::barPercentage(
      spent_, UserData::getInstance()->getRoomLevel(roomId_), scene_->getProgressionConfig()));
  bar_->setPercentage(percentage);
  // A full bar does not bring up the button by itself: the room's status must also say
  // upgradeable.
  if (percentage >= 100.0f) refreshUpgradeButton();
}

void RoomProgressLayer::refreshRoomLevelStar() {
  // The level is part of the picture's file name, so a new level needs a new sprite.
  engine::RefPtr<engine::Sprite> stars =
      RoundTheme::spriteWithInt("imgStar", stars_->getPosition(), UserData::getInstance()->getRoomLevel(roomId_));
  stars->setPosition(stars_->getPosition());
  // The replacement takes over place and visibility; otherwise the stars would reappear over a
  // visible upgrade button.
  stars->setVisible(stars_->isVisible());
  removeChild(stars_);
  stars_ = stars;
  addChild(stars_, 1);
}

void RoomProgressLayer::refreshRoomUpgradeProgress() {
  // spent_ comes first because the bar is computed from it, and the stars are replaced before the
  // button step sets their visibility.
  refreshCoinSpent();
  refreshRoomLevelStar();
  refreshUpgradeButton();
  refreshRoomUpgradeProgressBar();
}

void RoomProgressLayer::refreshUpgradeButton() {
  const bool upgradeable = UserData::getInstance()->getRoomStatus(roomId_) == RoomProgression::kUpgradeable;
  stars_->setVisible(!upgradeable);
  btnUpgrade_->setVisible(upgradeable);
  btnUpgrade_->setEnabled(upgradeable);
}

void RoomProgressLayer::spendCoins(double amount) {
  spent_ = RoomProgression::advanceBar(spent_, amount, UserData::getInstance()->getRoomLevel(roomId_),
                                       scene_->getProgressionConfig());
  refreshRoomUpgradeProgressBar();
}

void RoomProgressLayer::upgrade() {
  UserData* profile = UserData::getInstance();
  const ProgressionConfig& config = scene_->getProgressionConfig();
  const int before = profile->getRoomLevel(roomId_);
  // Has to precede refreshRoomLevelStar, which copies the visibility of the old stars to the new
  // ones.
  stars_->setVisible(true);
  btnUpgrade_->setVisible(false);
  btnUpgrade_->setEnabled(false);
  if (before >= 0 && before < static_cast<int>(config.gameRoomStarLevel.size())) {
    // The requirement is that of the level being left, so it is taken off before the profile's
    // level goes up. With a requirement of 400, 500 spent leaves 100, while 300 would give -100
    // and becomes 0. A level outside the table leaves spent_ as it is.
    spent_ -= config.gameRoomStarLevel[before];
    if (spent_ < 0.0f) spent_ = 0.0f;
  }
  profile->increaseRoomLevel(roomId_);
  refreshRoomLevelStar();
  refreshRoomUpgradeProgressBar();
}

void RoomProgressLayer::setAllButtonEnable(bool enabled) {
  // The upgrade button is only ever usable while the room is upgradeable.
  btnUpgrade_->setEnabled(enabled && btnUpgrade_->isVisible());
}

void RoomProgressLayer::upgradeTapped() {
  // Offline, the tap ends with the connection popup; the upgrade popup, sound and tracking are
  // skipped.
  if (!InternetUtils::hasInternet()) {
    if (SystemPopupLayer* popup = SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, false)) popup->show();
    return;
  }
  scene_->showGameRoomUpgradePopup();
  RoundTheme::playSound("soundEffectUpgradeBtn");
  TrackingHelper::getInstance()->track("Room Button", "Upgrade Room");
}
