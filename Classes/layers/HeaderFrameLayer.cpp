#include "Classes/layers/HeaderFrameLayer.h"

#include <cstdio>

#include "Classes/layers/RoundTheme.h"
#include "Classes/model/data/UserData.h"
#include "Classes/popups/JackpotStatusPopupLayer.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/GameScene.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/actions/Actions.h"

engine::RefPtr<HeaderFrameLayer> HeaderFrameLayer::create(GameScene* scene) {
  auto layer = engine::RefPtr<HeaderFrameLayer>::adopt(new HeaderFrameLayer());
  if (!layer->init(scene)) return nullptr;
  return layer;
}

bool HeaderFrameLayer::init(GameScene* scene) {
  if (!engine::Layer::init() || !scene) return false;
  scene_ = scene;
  setName("header");
  addChild(RoundTheme::sprite("headerBg", {240, 300}));

  auto cashOut = RoundTheme::button("btnCashOut", {30, 300}, [this](engine::Ref*) { this->cashOut(); });
  auto achievement =
      RoundTheme::button("btnAchievement", {400, 300}, [this](engine::Ref*) { showAchievementList(); });
  auto setting = RoundTheme::button("btnSetting", {450, 300}, [this](engine::Ref*) { settings(); });
  btnJackpot_ = RoundTheme::button("imgJackpot", {240, 300}, [this](engine::Ref*) { jackpotPop(); });
  btnJackpot_->setName("btnJackpot");
  btnNoJackpot_ = RoundTheme::button("imgJackpot", {240, 300}, [this](engine::Ref*) { noJackpotPop(); });
  btnNoJackpot_->setName("btnNoJackpot");
  menu_ = engine::Menu::create(cashOut, achievement, setting, btnJackpot_, btnNoJackpot_);
  menu_->setPosition(0.0f, 0.0f);
  addChild(menu_, 1);

  jackpotAnimation_ = RoundTheme::animatedSprite("imgJackpotAnimation", {240, 300});
  addChild(jackpotAnimation_, 2);
  lblJackpot_ = RoundTheme::label("lblJackpot", {240, 290});
  lblCoins_ = RoundTheme::label("lblCoins", {120, 300});
  lblLevel_ = RoundTheme::label("lblLevel", {330, 305});
  lblExp_ = RoundTheme::label("lblExp", {330, 292});
  for (auto* label : {lblJackpot_.get(), lblCoins_.get(), lblLevel_.get(), lblExp_.get()}) addChild(label, 3);
  hideJackpot();
  return true;
}

engine::MenuItemImage* HeaderFrameLayer::getButton(const std::string& name) const {
  return dynamic_cast<engine::MenuItemImage*>(menu_->getChildByName(name));
}

void HeaderFrameLayer::updateJackpot(float amount) {
  lblJackpot_->setString(RoundTheme::formatFloat("lblJackpot", "%.2f", amount));
}

void HeaderFrameLayer::showJackpot() {
  btnJackpot_->setVisible(true);
  jackpotAnimation_->setVisible(true);
  lblJackpot_->setVisible(true);
  btnNoJackpot_->setVisible(false);
}

void HeaderFrameLayer::hideJackpot() {
  btnJackpot_->setVisible(false);
  jackpotAnimation_->setVisible(false);
  lblJackpot_->setVisible(false);
  btnNoJackpot_->setVisible(true);
}

void HeaderFrameLayer::updateCoins(float coins) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(coins));
  lblCoins_->setString(text);
}

void HeaderFrameLayer::updateLevel(int level) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", level);
  lblLevel_->setString(text);
}

void HeaderFrameLayer::updateExp(float percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(percent));
  lblExp_->setString(text);
}

void HeaderFrameLayer::setAllButtonEnable(bool enabled) {
  for (const auto& child : menu_->getChildren())
    if (auto* item = dynamic_cast<engine::MenuItem*>(child.get())) item->setEnabled(enabled);
  menu_->setEnabled(enabled);
}

void HeaderFrameLayer::cashOut() {
  TrackingHelper::getInstance()->track("Room Button", "Return to lobby");
  RoundTheme::playSound("soundEffectCashOutBtn");
  scene_->cashOut();
}

void HeaderFrameLayer::jackpotPop() {
  if (auto popup = JackpotStatusPopupLayer::create(scene_->getGameRoomId())) {
    scene_->addOverlay(popup.get());
    popup->show();
  }
}

void HeaderFrameLayer::noJackpotPop() {
  TrackingHelper::getInstance()->track("Room Button", "Jack pot info pops");
  if (SystemPopupLayer* popup =
          SystemPopupLayer::getInstance(RoundTheme::message("textNoJackpotTitle"),
                                        RoundTheme::message("textNoJackpotBody"), SystemPopupLayer::kButtonOk, true))
    popup->show();
}

void HeaderFrameLayer::settings() {
  // The settings popup comes with the popup layers of the lobby.
  TrackingHelper::getInstance()->track("Lobby button", "Settings");
}

void HeaderFrameLayer::showAchievementList() {
  // The achievement list popup comes with the achievements screens.
  TrackingHelper::getInstance()->track("Room Button", "Achievements");
}
