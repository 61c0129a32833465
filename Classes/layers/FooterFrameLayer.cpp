/*
 * Builds the controls at the bottom of the room screen and turns button presses into calls on the
 * room scene. Data comes back the other way: the update methods write the values they are given
 * into the labels and keep no copy of them. updateSpinButton swaps the manual controls for the
 * automatic-spin ones, while setAllButtonEnable and updateAutoSpinButton change whether buttons
 * react, independently of which are visible.
 */
#include "Classes/layers/FooterFrameLayer.h"

#include <cstdio>

#include "Classes/layers/RoundTheme.h"
#include "Classes/scenes/GameScene.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/actions/Actions.h"

engine::RefPtr<FooterFrameLayer> FooterFrameLayer::create(GameScene* scene) {
  auto layer = engine::RefPtr<FooterFrameLayer>::adopt(new FooterFrameLayer());
  if (!layer->init(scene)) return nullptr;
  return layer;
}

bool FooterFrameLayer::init(GameScene* scene) {
  if (!engine::Layer::init() || !scene) return false;
  scene_ = scene;
  setName("footer");
  addChild(RoundTheme::sprite("footerInGameBg", {240, 30}));
  addChild(RoundTheme::sprite("imgSpinBtnBg", {420, 30}));
  spinCounterBg_ = RoundTheme::sprite("imgSpinCounterBg", {330, 55});
  addChild(spinCounterBg_);

  // The callbacks capture this raw pointer by value and do not check it, so the scene must outlive
  // the buttons.
  GameScene* s = scene_;
  btnLines_ = RoundTheme::button("btnLines", {40, 25}, [s](engine::Ref*) {
    RoundTheme::playSound("soundEffectBetMaxBtn");
    // The bet part changes before the total is asked to follow, so the total call sees the new
    // bet. The coins button keeps the same order.
    s->changeBetLines();
    s->changeBetCoinsTotal();
  });
  btnCoins_ = RoundTheme::button("btnCoins", {120, 25}, [s](engine::Ref*) {
    RoundTheme::playSound("soundEffectBetMaxBtn");
    s->changeBetCoins();
    s->changeBetCoinsTotal();
  });
  btnBetMax_ = RoundTheme::button("btnBetMax", {200, 25}, [s](engine::Ref*) {
    RoundTheme::playSound("soundEffectBetMaxBtn");
    TrackingHelper::getInstance()->track("Room Button", "Bet Max amount");
    s->betMax();
  });
  btnSpin_ = RoundTheme::button("btnSpin", {420, 25}, [s](engine::Ref*) {
    RoundTheme::playSound("soundEffectNormalSpinBtn");
    TrackingHelper::getInstance()->track("Room Button", "Spin");
    s->spin();
  });
  btnSpinAuto_ = RoundTheme::button("btnSpinAuto", {330, 25}, [s](engine::Ref*) {
    RoundTheme::playSound("soundEffectAutoSpinBtn");
    TrackingHelper::getInstance()->track("Room Button", "Auto Spin");
    s->spinAuto();
  });
  // Shares its position with the automatic-spin button; updateSpinButton keeps one of the two
  // visible at a time.
  btnSpinAutoStop_ = RoundTheme::button("btnSpinAutoStop", {330, 25}, [s](engine::Ref*) {
    RoundTheme::playSound("soundEffectAutoSpinBtn");
    s->spinAutoStop();
  });
  menu_ = engine::Menu::create(btnLines_, btnCoins_, btnBetMax_, btnSpin_, btnSpinAuto_, btnSpinAutoStop_);
  menu_->setPosition(0.0f, 0.0f);
  // Backgrounds stay at the default depth, the menu lies above them at 1 and the labels at 2, so
  // button pictures do not cover the numbers.
  addChild(menu_, 1);

  lblLastWin_ = RoundTheme::label("lblLastWin", {280, 10});
  lblBetLines_ = RoundTheme::label("lblBetLines", {40, 8});
  lblBetCoins_ = RoundTheme::label("lblBetCoins", {120, 8});
  lblBetTotal_ = RoundTheme::label("lblBetTotal", {200, 8});
  lblSpinCounter_ = RoundTheme::label("lblSpinCounter", {330, 55});
  for (auto* label : {lblLastWin_.get(), lblBetLines_.get(), lblBetCoins_.get(), lblBetTotal_.get(),
                      lblSpinCounter_.get()})
    addChild(label, 2);

  // The automatic-spin hint replays after a 3 s pause, forever.
  addChild(RoundTheme::animatedSprite("imgSpinAutoAnimation", {330, 25}, 3.0f), 2);

  // Starts in manual mode, with the stop button and the counter hidden. It must come after the
  // buttons, counter background and counter label are made, because it uses them all unchecked.
  updateSpinButton(false);
  return true;
}

engine::MenuItemImage* FooterFrameLayer::getButton(const std::string& name) const {
  // The cast gives null both for an unknown name and for a child that is not an image item, so
  // callers must check the result.
  return dynamic_cast<engine::MenuItemImage*>(menu_->getChildByName(name));
}

void FooterFrameLayer::updateLastWin(double amount) {
  lblLastWin_->setString(RoundTheme::formatFloat("lblLastWin", "%.2f", amount));
}

void FooterFrameLayer::updateBetLines(int lines) {
  lblBetLines_->setString(RoundTheme::formatInt("lblBetLines", "%d", lines));
}

void FooterFrameLayer::updateBetConins(double coins) {
  char text[64];
  // This text has a fixed two-decimal format and does not go through RoundTheme as the other bet
  // labels do: 0.5 shows as 0.50. A number too long for the buffer is cut off, not written past
  // its end.
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(coins));
  lblBetCoins_->setString(text);
}

void FooterFrameLayer::updateBetCoinsTotal(double total) {
  lblBetTotal_->setString(RoundTheme::formatFloat("lblBetTotal", "%.2f", total));
}

void FooterFrameLayer::updateSpinButton(bool autoMode) {
  btnSpin_->setVisible(!autoMode);
  btnSpinAuto_->setVisible(!autoMode);
  btnSpinAutoStop_->setVisible(autoMode);
  spinCounterBg_->setVisible(autoMode);
  lblSpinCounter_->setVisible(autoMode);
}

void FooterFrameLayer::updateAutoSpinButton(bool freeMode) { btnSpinAuto_->setEnabled(!freeMode); }

void FooterFrameLayer::updateSpinCounter(int count) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", count);
  lblSpinCounter_->setString(text);
}

void FooterFrameLayer::setAllButtonEnable(bool enabled) {
  // Walking the menu's children instead of the members also covers items added to the menu later.
  // The two automatic-spin buttons are switched on after the loop because it has just set them to
  // `enabled` as well.
  for (const auto& child : menu_->getChildren())
    if (auto* item = dynamic_cast<engine::MenuItem*>(child.get())) item->setEnabled(enabled);
  // Automatic spins can always be started and stopped; during free spins the start button
  // takes the next free spin (GameScene::spinAuto).
  btnSpinAuto_->setEnabled(true);
  btnSpinAutoStop_->setEnabled(true);
}
