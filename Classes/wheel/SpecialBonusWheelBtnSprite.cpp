/*
 * Switches one button between two looks, waiting and collectable. The refresh step is the only one
 * that reads the clock and the profile, and it sets the visibility of all the nodes together; the
 * per-second step just lowers the stored number and goes back to refresh when it runs out. The
 * flag counting_ follows whether the timer is scheduled.
 */
#include "Classes/wheel/SpecialBonusWheelBtnSprite.h"

#include "Classes/layers/RoundTheme.h"
#include "Classes/logic/wheel/BonusWheelRules.h"
#include "Classes/model/data/UserData.h"
#include "Classes/wheel/BonusWheelSettingsLoader.h"
#include "Classes/wheel/SpecialBonusWheelOwner.h"
#include "engine/platform/Clock.h"

engine::RefPtr<SpecialBonusWheelBtnSprite> SpecialBonusWheelBtnSprite::create(
    engine::RefPtr<GameUtils::GameResources> resources, SpecialBonusWheelOwner* layer) {
  auto made = engine::RefPtr<SpecialBonusWheelBtnSprite>::adopt(new SpecialBonusWheelBtnSprite());
  if (!made->init(std::move(resources), layer)) return nullptr;
  return made;
}

bool SpecialBonusWheelBtnSprite::init(engine::RefPtr<GameUtils::GameResources> resources,
                                      SpecialBonusWheelOwner* layer) {
  if (!engine::Sprite::init()) return false;
  (void)resources;  // the pictures come from the shared layout, through RoundTheme
  setName("specialBonusWheelBtn");
  layer_ = layer;
  settings_ = BonusWheelSettingsLoader::fromGameConfig();
  waiting_ = RoundTheme::sprite("btnSpecialBonus", {0, 0});
  addChild(waiting_, 0);
  label_ = RoundTheme::label("textSpecialBonus", {0, -8}, "--:--:--");
  addChild(label_, 1);
  // The callback captures the owner pointer itself and not this sprite, so the owner has to
  // outlive the button.
  SpecialBonusWheelOwner* owner = layer_;
  collect_ = RoundTheme::button("btnCollectBonus", {0, 0}, [owner](engine::Ref*) {
    if (owner) owner->specialBonusWheelPopupLayerShow();
  });
  menu_ = engine::Menu::create(collect_);
  menu_->setPosition(0.0f, 0.0f);
  addChild(menu_, 2);
  collectAnimation_ = RoundTheme::animatedSprite("btnCollectBonusAnimation", collect_->getPosition());
  addChild(collectAnimation_, 3);
  // Comes last because refresh uses each of the nodes made above except the menu.
  refresh();
  return true;
}

// Answers from what is shown, so the result changes in refresh and not by the ticking number
// alone.
bool SpecialBonusWheelBtnSprite::isCollectable() const { return collect_->isVisible(); }

void SpecialBonusWheelBtnSprite::refresh() {
  remaining_ = BonusWheelRules::remainingSeconds(settings_.secDuration, UserData::getInstance()->getLastSpecialBonusTime(),
                                                 engine::Clock::now());
  const bool waiting = remaining_ > 0;
  waiting_->setVisible(waiting);
  label_->setVisible(waiting);
  collect_->setVisible(!waiting);
  collect_->setEnabled(!waiting);
  collectAnimation_->setVisible(!waiting);
  if (waiting) {
    // The placeholder stays until the first tick, one interval later, writes a real time.
    label_->setString("--:--:--");
    // Refresh may run again during the wait; the flag keeps it from scheduling a second countdown.
    if (!counting_) {
      counting_ = true;
      schedule([this](float) { countdown(); }, kCountdownInterval, kCountdownKey);
    }
  } else if (counting_) {
    counting_ = false;
    unschedule(kCountdownKey);
  }
}

void SpecialBonusWheelBtnSprite::countdown() {
  --remaining_;
  // With 2 seconds left, the first tick shows 1 and the second reaches 0 and asks refresh. If the
  // clock still finds time left, remaining_ is set anew and the running timer carries on.
  if (remaining_ < 1) {
    refresh();
    return;
  }
  label_->setString(BonusWheelRules::countdownText(remaining_));
}
