#pragma once

#include <cstdint>

#include "Classes/logic/wheel/BonusWheelSettings.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "libs/GameUtils/include/GameResources.h"

class SpecialBonusWheelOwner;

// The timed free bonus of the lobby footer: while the wait after the last collected wheel
// runs it shows "btnSpecialBonus" with the time left counting down; once it is over, the
// collect button "btnCollectBonus" with its animation, whose tap goes to the owner (which
// opens the wheel). The wait is "secDuration" after the profile's last special-bonus time.
//
// Created by the lobby footer with the shared layout; a child of it; main thread.
class SpecialBonusWheelBtnSprite : public engine::Sprite {
 public:
  static constexpr float kCountdownInterval = 1.0f;

  static engine::RefPtr<SpecialBonusWheelBtnSprite> create(engine::RefPtr<GameUtils::GameResources> resources,
                                                           SpecialBonusWheelOwner* layer);
  bool init(engine::RefPtr<GameUtils::GameResources> resources, SpecialBonusWheelOwner* layer);

  // Reads the time left and shows the countdown or the collect button.
  void refresh();
  // One second less; at 0 the collect button shows.
  void countdown();

  std::int64_t getRemaining() const { return remaining_; }
  bool isCollectable() const;
  engine::Label* getCountdownLabel() const { return label_.get(); }
  engine::MenuItemImage* getCollectButton() const { return collect_.get(); }

 private:
  static constexpr const char* kCountdownKey = "specialBonusCountdown";

  SpecialBonusWheelOwner* layer_ = nullptr;
  BonusWheelSettings settings_;
  std::int64_t remaining_ = 0;
  bool counting_ = false;
  engine::RefPtr<engine::Sprite> waiting_;
  engine::RefPtr<engine::Label> label_;
  engine::RefPtr<engine::Menu> menu_;
  engine::RefPtr<engine::MenuItemImage> collect_;
  engine::RefPtr<engine::Sprite> collectAnimation_;
};
