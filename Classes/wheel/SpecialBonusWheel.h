#pragma once

#include "Classes/logic/wheel/BonusWheelSettings.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "libs/GameUtils/include/GameResources.h"

class SpecialBonusWheelPopupLayer;

// The prize wheel inside the bonus-wheel popup: eighteen segments of 20 degrees, the
// pointer and mask over them, and the spin button. One spin per popup: the draw picks a
// prize by its cumulative chance (uniform 32-bit source), the wheel turns five full turns
// past one of the prize's segments in 7 s, slowing down, and then hands the prize to the
// popup.
//
// Created by SpecialBonusWheelPopupLayer; a child of it; main thread.
class SpecialBonusWheel : public engine::Sprite {
 public:
  static engine::RefPtr<SpecialBonusWheel> create(engine::RefPtr<GameUtils::GameResources> resources,
                                                  SpecialBonusWheelPopupLayer* popup);
  bool init(engine::RefPtr<GameUtils::GameResources> resources, SpecialBonusWheelPopupLayer* popup);

  // The spin button's callback; a second call does nothing.
  void startGame();
  // Draws the prize and the stop angle.
  void randomResult();
  // The turn ended: sounds stop and the popup pays the prize.
  void wheelCompleted();

  bool hasStarted() const { return started_; }
  int getChosenIndex() const { return chosen_; }
  float getStopAngle() const { return stopAngle_; }
  engine::Sprite* getWheelSprite() const { return wheel_.get(); }
  engine::MenuItemImage* getSpinButton() const { return spin_.get(); }
  const BonusWheelSettings& getSettings() const { return settings_; }

 private:
  SpecialBonusWheelPopupLayer* popup_ = nullptr;
  BonusWheelSettings settings_;
  int chosen_ = -1;
  float stopAngle_ = 0.0f;
  bool started_ = false;
  engine::RefPtr<engine::Sprite> wheel_;
  engine::RefPtr<engine::Menu> menu_;
  engine::RefPtr<engine::MenuItemImage> spin_;
};
