/*
 * Runs one spin from the button tap to the payout. The tap draws the result first, and the
 * animation then only turns the wheel to the angle already fixed. When the turn ends, the callback
 * looks up the coins of the chosen item and hands them to the popup, so the outcome passes between
 * the steps through chosen_ and stopAngle_.
 */
#include "Classes/wheel/SpecialBonusWheel.h"

#include "Classes/layers/RoundTheme.h"
#include "Classes/logic/wheel/BonusWheelRules.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/wheel/BonusWheelSettingsLoader.h"
#include "Classes/wheel/SpecialBonusWheelPopupLayer.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Random.h"

engine::RefPtr<SpecialBonusWheel> SpecialBonusWheel::create(engine::RefPtr<GameUtils::GameResources> resources,
                                                            SpecialBonusWheelPopupLayer* popup) {
  auto made = engine::RefPtr<SpecialBonusWheel>::adopt(new SpecialBonusWheel());
  if (!made->init(std::move(resources), popup)) return nullptr;
  return made;
}

bool SpecialBonusWheel::init(engine::RefPtr<GameUtils::GameResources> resources, SpecialBonusWheelPopupLayer* popup) {
  if (!engine::Sprite::init()) return false;
  (void)resources;  // the pictures come from the shared layout, through RoundTheme
  setName("specialBonusWheel");
  popup_ = popup;
  settings_ = BonusWheelSettingsLoader::fromGameConfig();
  wheel_ = RoundTheme::sprite("imgBonusWheel1", {240, 150});
  addChild(wheel_, 0);
  addChild(RoundTheme::sprite("imgBonusWheelMask", {240, 150}), 1);
  addChild(RoundTheme::sprite("imgBonusWheel2", {240, 150}), 2);
  spin_ = RoundTheme::button("btnBonusWheelSpin", {240, 150}, [this](engine::Ref*) { startGame(); });
  menu_ = PopupResources::overlayMenu();
  menu_->addChild(spin_);
  addChild(menu_, 3);
  return true;
}

void SpecialBonusWheel::startGame() {
  if (started_) return;
  // Set before anything else and not reset here, so neither a second tap nor a direct call can
  // draw again while the wheel turns.
  started_ = true;
  spin_->setEnabled(false);
  randomResult();
  // RotateBy is relative, so the wheel must start from 0 to end exactly at stopAngle_ plus the
  // extra degrees.
  wheel_->setRotation(0.0f);
  auto turn = engine::EaseIn::create(
      engine::RotateBy::create(BonusWheelRules::kSpinSeconds, stopAngle_ + BonusWheelRules::kExtraDegrees),
      BonusWheelRules::kEaseRate);
  wheel_->runAction(engine::Sequence::create(turn, engine::CallFunc::create([this] { wheelCompleted(); })));
  RoundTheme::playSound("soundEffectSpecialBonusSpanning");
}

void SpecialBonusWheel::randomResult() {
  // Two separate random numbers are used: this one selects the prize, the one below goes into the
  // stop angle for that prize.
  const int drawn = BonusWheelRules::draw(settings_.randomNumber, engine::Random::uniform32());
  chosen_ = BonusWheelRules::chooseItem(settings_, drawn);
  stopAngle_ = chosen_ < 0 ? 0.0f
                           : BonusWheelRules::stopAngle(settings_.items[static_cast<std::size_t>(chosen_)],
                                                        engine::Random::uniform32());
}

void SpecialBonusWheel::wheelCompleted() {
  engine::AudioEngine::getInstance()->stopAllEffects();
  // A negative index means that no item was chosen; the wheel has still turned by the extra
  // degrees, and the popup is told 0 coins.
  const int coins = chosen_ < 0 ? 0 : settings_.items[static_cast<std::size_t>(chosen_)].coins;
  if (popup_) popup_->onCompleted(coins);
}
