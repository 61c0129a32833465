/*
 * Shows the level-up numbers and decides on the collect tap how the popup ends. updateValues() has
 * to come before the first show, because buildContent() reads the numbers once. With sharing off,
 * or on but signed out, the tap closes at once; otherwise closing waits for the callback of the
 * wall post.
 */
#include "Classes/popups/LevelUpPopupLayer.h"

#include <map>
#include <string>

#include "Classes/layers/RoundTheme.h"
#include "Classes/model/data/UserData.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/GameScene.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/platform/ProductSettings.h"
#include "engine/scene/Director.h"

engine::RefPtr<LevelUpPopupLayer> LevelUpPopupLayer::create() { return engine::makeInitialised<LevelUpPopupLayer>(); }

bool LevelUpPopupLayer::init() {
  if (!RoundPopupLayer::init()) return false;
  setName("levelUpPopup");
  // Unless told otherwise, the room showing carries on with its round.
  setContinuation([] {
    // The running scene is looked up when the popup closes, not when it is made; if it is no
    // GameScene by then, nothing is called.
    if (auto* room = dynamic_cast<GameScene*>(engine::Director::getInstance().getRunningScene()))
      room->doCallbackLevelUp();
  });
  return true;
}

// Stores only: a call after the content is built changes the getters but not the labels.
void LevelUpPopupLayer::updateValues(int level, double coins, double maxBet) {
  level_ = level;
  coins_ = coins;
  maxBet_ = maxBet;
}

void LevelUpPopupLayer::buildContent() {
  addChild(RoundTheme::sprite("imgLevelUpPopupBg", {240, 160}), 1);
  addChild(RoundTheme::label("textLevelUpEarn", {240, 170}, RoundTheme::formatFloat("textLevelUpEarn", "%.0f", coins_)),
           2);
  addChild(RoundTheme::label("textLevelUpMaxBet", {240, 140},
                             RoundTheme::formatFloat("textLevelUpMaxBet", "%.0f", maxBet_)),
           2);
  addChild(RoundTheme::label("lblLevelUpLevel", {240, 220}, std::to_string(level_)), 2);
  RoundTheme::playSound("soundLevelUp");
  RoundTheme::playSound("soundLevelUpVoice");
  // The switch just records its state; collectTapped() reads it at the tap.
  addSwitch("btnShareSwitch", {150, 70}, [this](bool on) { shareOn_ = on; });
  addButton("btnLevelUpCollect", {300, 70}, [this] { collectTapped(); });
}

void LevelUpPopupLayer::collectTapped() {
  if (isClosed()) return;
  if (!shareOn_) {
    close();
    return;
  }
  FacebookHelper* social = FacebookHelper::getInstance();
  if (!social->isLoggedIn()) {
    if (SystemPopupLayer* signIn = SystemPopupLayer::getInstance(SystemPopupLayer::kFacebookConnect, true))
      signIn->show();
    // Closes even when no sign-in popup could be had, so the round goes on. Nothing is posted on
    // this path.
    close();
    return;
  }
  const std::string player = UserData::getInstance()->getFbUsername();
  // The texts take the player's name and level where their format asks for them.
  auto fill = [&](const char* key) {
    // The name is the first argument and the level the second. An empty result falls back to the
    // unfilled message.
    std::string text = RoundTheme::messageWith(key, GameUtils::SafeFormat::pack(player, level_));
    return text.empty() ? RoundTheme::message(key) : text;
  };
  std::map<std::string, std::string> parameters{
      {"name", fill("textShareLevelUpTitle")},
      {"caption", fill("textShareLevelUpCaption")},
      {"description", fill("textShareLevelUpBody")},
      {"link", engine::ProductSettings::getInstance()->getString("storePageUrl", "")}};
  // The callback casts its target back to this class, so the target passed must stay `this`. Its
  // second argument is ignored, so the popup closes the same way whatever it holds.
  social->PostToWall(parameters, this,
                     [](engine::Ref* target, engine::Ref*) { static_cast<LevelUpPopupLayer*>(target)->close(); });
  TrackingHelper::getInstance()->track("post-feed", "fb-share-lvlup");
}
