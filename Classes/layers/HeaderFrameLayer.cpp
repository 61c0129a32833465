/*
 * Builds the room header from themed pictures, buttons and labels, then shows the values its owner
 * pushes in. init makes the nodes once and keeps references to those that change later; the update
 * methods only rewrite a label or the bar and read nothing from the profile. Taps in the main menu
 * run the public handlers, which call into the scene or open a popup. The scene pointer and the
 * captured this are plain pointers, so both objects must outlive the taps. Looks are read while
 * the nodes are built, so the room has to be set in RoundTheme before create.
 */
#include "Classes/layers/HeaderFrameLayer.h"

#include <cstdio>

#include "Classes/achievement/AchievementListPopupLayer.h"
#include "Classes/layers/RoundTheme.h"
#include "Classes/model/data/UserData.h"
#include "Classes/popups/JackpotStatusPopupLayer.h"
#include "Classes/popups/SettingsPopupLayer.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/GameScene.h"
#include "Classes/store/DynamicCoinShop.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Console.h"

engine::RefPtr<HeaderFrameLayer> HeaderFrameLayer::create(GameScene* scene) {
  auto layer = engine::RefPtr<HeaderFrameLayer>::adopt(new HeaderFrameLayer());
  // A layer whose init fails is dropped here and the caller gets null, so the result has to be
  // checked before use.
  if (!layer->init(scene)) return nullptr;
  return layer;
}

bool HeaderFrameLayer::init(GameScene* scene) {
  // A null scene is refused because the handlers later use scene_ without a check.
  if (!engine::Layer::init() || !scene) return false;
  scene_ = scene;
  setName("header");
  addChild(RoundTheme::sprite("headerBg", {240, 300}));

  auto cashOut = RoundTheme::button("btnCashOut", {30, 300}, [this](engine::Ref*) { this->cashOut(); });
  auto achievement =
      RoundTheme::button("btnAchievement", {400, 300}, [this](engine::Ref*) { showAchievementList(); });
  auto setting = RoundTheme::button("btnSetting", {450, 300}, [this](engine::Ref*) { settings(); });
  btnJackpot_ = RoundTheme::button("imgJackpot", {240, 300}, [this](engine::Ref*) { jackpotPop(); });
  // Both jackpot buttons are built from imgJackpot and so start with the same name; the new names
  // let getButton tell them apart.
  btnJackpot_->setName("btnJackpot");
  btnNoJackpot_ = RoundTheme::button("imgJackpot", {240, 300}, [this](engine::Ref*) { noJackpotPop(); });
  btnNoJackpot_->setName("btnNoJackpot");
  menu_ = engine::Menu::create(cashOut, achievement, setting, btnJackpot_, btnNoJackpot_);
  menu_->setPosition(0.0f, 0.0f);
  addChild(menu_, 1);

  jackpotAnimation_ = RoundTheme::animatedSprite("imgJackpotAnimation", {240, 300});
  addChild(jackpotAnimation_, 2);
  lblJackpot_ = RoundTheme::label("lblJackpot", {240, 290});
  addChild(lblJackpot_, 3);

  // The coins display: its parts stand relative to the display; the coin opens the shop.
  coinsLayer_ = RoundTheme::sprite("userCoinsLayer", {120, 300});
  addChild(coinsLayer_, 3);
  // This button sits in a menu of its own under coinsLayer_, so it moves with the coins display;
  // getButton, which searches menu_, does not find it.
  auto coinShop = RoundTheme::button("userCoins", {-44, 0}, [](engine::Ref*) {
    RoundTheme::playSound("soundEffectBuyCoinsBtn");
    DynamicCoinShop::getInstance()->showProductList();
  });
  coinsMenu_ = engine::Menu::create(coinShop);
  coinsMenu_->setPosition(0.0f, 0.0f);
  coinsLayer_->addChild(coinsMenu_, 1);
  lblCoins_ = RoundTheme::label("userCoinsLabel", {4, -4});
  coinsLayer_->addChild(lblCoins_, 2);

  // The level and experience display.
  lblLevel_ = RoundTheme::label("lblUserLevel", {300, 296});
  addChild(lblLevel_, 3);
  expBar_ = engine::ProgressTimer::create(RoundTheme::sprite("imgExpBar", {0, 0}));
  expBar_->setName("imgExpBar");
  // The second sprite is built only to read a position: the theme's, or {330, 292} when the
  // resource is missing.
  expBar_->setPosition(RoundTheme::sprite("imgExpBar", {330, 292})->getPosition());
  addChild(expBar_, 3);
  // Has to come after the buttons, the animation and the label exist, because hideJackpot uses
  // them unchecked.
  hideJackpot();
  return true;
}

engine::MenuItemImage* HeaderFrameLayer::getButton(const std::string& name) const {
  // Gives null for an unknown name and for a child that is not an image item.
  return dynamic_cast<engine::MenuItemImage*>(menu_->getChildByName(name));
}

void HeaderFrameLayer::updateJackpot(double amount) {
  // The label's own format is used if it holds one floating conversion; with the fallback, 1234.5
  // reads 1234.50.
  lblJackpot_->setString(RoundTheme::formatFloat("lblJackpot", "%.2f", amount));
}

// The four nodes switch together, so one of the two buttons shows at a time. isJackpotShown reads
// btnJackpot_ alone, so a change that leaves it out would make that answer wrong.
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

void HeaderFrameLayer::updateCoins(double coins) {
  lblCoins_->setString(RoundTheme::formatFloat("userCoinsLabel", "%.0f", coins));
}

void HeaderFrameLayer::updateLevel(int level) {
  lblLevel_->setString(RoundTheme::formatInt("lblUserLevel", "%d", level));
}

void HeaderFrameLayer::updateExp(float percent) { expBar_->setPercentage(percent); }

void HeaderFrameLayer::setAllButtonEnable(bool enabled) {
  for (const auto& child : menu_->getChildren())
    if (auto* item = dynamic_cast<engine::MenuItem*>(child.get())) item->setEnabled(enabled);
  menu_->setEnabled(enabled);
  // The coin button belongs to the other menu, so the loop above does not reach it.
  for (const auto& child : coinsMenu_->getChildren())
    if (auto* item = dynamic_cast<engine::MenuItem*>(child.get())) item->setEnabled(enabled);
  setTouchEnabled(enabled);
}

void HeaderFrameLayer::cashOut() {
  TrackingHelper::getInstance()->track("Room Button", "Return to lobby");
  RoundTheme::playSound("soundEffectCashOutBtn");
  scene_->cashOut();
}

void HeaderFrameLayer::jackpotPop() {
  // The popup joins the scene before it is shown; the local reference keeps it alive until then.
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
  if (SettingsPopupLayer* popup = SettingsPopupLayer::getInstance()) popup->show();
  TrackingHelper::getInstance()->track("Lobby button", "Settings");
}

void HeaderFrameLayer::showAchievementList() { AchievementListPopupLayer::showOnRunningScene(); }
