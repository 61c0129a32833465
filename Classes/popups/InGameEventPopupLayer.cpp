/*
 * Builds the popups that interrupt a round, one kind per PopupId. Kinds with an entry in the
 * announcement table share buildAnimated(), which plays scaled layers and closes by itself; the
 * others have their own builder, and most of those wait for a button. buildContent() picks the
 * builder from id_. The prize and jackpot amounts are read while the content is built, so they
 * must be set before that. Only collectBox() changes the player's profile.
 */
#include "Classes/popups/InGameEventPopupLayer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/layers/RoundTheme.h"
#include "Classes/logic/round/RoundPrizes.h"
#include "Classes/logic/round/RoundTimers.h"
#include "Classes/model/data/UserData.h"
#include "Classes/store/DynamicCoinShop.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Random.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/NumberLayer.h"

namespace {

// One tween: the scale to reach and the seconds to get there from the scale before it.
struct ScaleStep {
  float scale;
  float seconds;
};

// One animated layer of an announcement: it starts at scale 0 after `delay` and runs its
// scale steps.
struct AnimatedLayer {
  const char* key;
  float delay;
  std::vector<ScaleStep> steps;
};

// Overshoots to 1.2 in 0.4 s and settles at 1.0 in 0.1 s, so 0.5 s in total. The tables below copy
// it on the first call of announcement(), which therefore must not run before this file's globals
// are initialised.
const std::vector<ScaleStep> kTypical = {{1.2f, 0.4f}, {1.0f, 0.1f}};

// Layers are stacked in list order, later ones on top. The last one has a special role: it sets
// the closing time, and the amount won copies its timing. A null sound means the popup plays none.
struct Announcement {
  std::vector<AnimatedLayer> layers;
  const char* sound;
};

// Looks up the table for a kind; null marks a kind that is not an animated announcement. Each
// table is built once and lives on, so the returned pointer stays valid.
const Announcement* announcement(InGameEventPopupLayer::PopupId id) {
  using P = InGameEventPopupLayer;
  static const Announcement kBigWin{{{"imgBigWinLayer3CoinsAnimation", 0.0f, {{1.0f, 1.0f}}},
                                     {"imgBigWinLayer4TextAnimation", 0.2f, {{1.2f, 0.5f}, {1.0f, 0.2f}}}},
                                    "soundEffectBigWin"};
  static const Announcement kBonusGame{{{"imgBonusGameLayer3TextBgAnimation", 0.0f, {{1.2f, 0.9f}, {1.0f, 0.1f}}},
                                        {"imgBonusGameLayer4BonusGameAnimation", 1.0f, kTypical},
                                        {"imgBonusGameLayer5StartAnimation", 1.5f, kTypical}},
                                       nullptr};
  static const Announcement kJackpotStart{{{"imgJackpotStartLayer3CoinsAnimation", 0.0f, kTypical},
                                           {"imgJackpotStartLayer4JackpotAnimation", 0.1f, kTypical}},
                                          "soundEffectBigWin"};
  static const Announcement kJackpotWin{{{"imgJackpotWinLayer3CoinsAnimation", 0.0f, kTypical},
                                         {"imgJackpotStartLayer4JackpotAnimation", 0.1f, kTypical},
                                         {"imgJackpotWinLayer5WinAnimation", 0.2f, kTypical}},
                                        nullptr};
  static const Announcement kScatter{{{"imgScatterLayer3TextBgAnimation", 0.0f, kTypical},
                                      {"imgScatterLayer4Animation", 0.1f, kTypical}},
                                     "soundEffectScatter"};
  static const Announcement kFive{{{"imgFiveOfKindLayer3TextBgAnimation", 0.0f, kTypical},
                                   {"imgFiveOfKindLayer4Animation", 0.1f, kTypical},
                                   {"imgFiveOfKindLayer5FiveAnimation", 0.2f, kTypical}},
                                  "soundEffectBigWin"};
  static const Announcement kFour{{{"imgFiveOfKindLayer3TextBgAnimation", 0.0f, kTypical},
                                   {"imgFiveOfKindLayer4Animation", 0.1f, kTypical},
                                   {"imgFourOfKindLayer5FourAnimation", 0.2f, kTypical}},
                                  nullptr};
  switch (id) {
    case P::BigWin: return &kBigWin;
    case P::BonusGame: return &kBonusGame;
    case P::JackpotTriggered: return &kJackpotStart;
    case P::JackpotWon: return &kJackpotWin;
    case P::Scatter: return &kScatter;
    case P::FiveOfAKind: return &kFive;
    case P::FourOfAKind: return &kFour;
    default: return nullptr;
  }
}

// Seconds from the start until the layer has settled: the last bonus game layer gives 1.5 + 0.4 +
// 0.1 = 2.0.
float layerEnd(const AnimatedLayer& layer) {
  float end = layer.delay;
  for (const ScaleStep& s : layer.steps) end += s.seconds;
  return end;
}

// fmt must hold exactly one floating-point conversion: "+%.2f" with 12.5 gives "+12.50". Text
// beyond 63 characters is cut off.
std::string formatAmount(const char* fmt, double value) {
  char text[64];
  std::snprintf(text, sizeof text, fmt, static_cast<double>(value));
  return text;
}

}  // namespace

engine::RefPtr<InGameEventPopupLayer> InGameEventPopupLayer::create(PopupId id) {
  auto popup = engine::RefPtr<InGameEventPopupLayer>::adopt(new InGameEventPopupLayer());
  // An id out of range or a failing base init gives null instead of a half-built popup.
  if (!popup->init(id)) return nullptr;
  return popup;
}

bool InGameEventPopupLayer::init(PopupId id) {
  // Relies on TreasureChest being the first and OutOfCoins the last enumerator; a new kind must go
  // between them.
  if (id < TreasureChest || id > OutOfCoins) return false;
  // Stored before the base init, so that anything run from there already sees the right kind.
  id_ = id;
  if (!RoundPopupLayer::init()) return false;
  setName("inGameEventPopup" + std::to_string(static_cast<int>(id)));
  return true;
}

float InGameEventPopupLayer::autoCloseSeconds(PopupId id) {
  if (const Announcement* a = announcement(id)) return layerEnd(a->layers.back()) + kCloseDelay;
  // Chest: 0.5 s growth, 1.0 s for the prize label, 2.0 s to read it.
  if (id == TreasureChest) return 3.5f;
  return 0.0f;
}

// Only stored here; buildTreasureChest() turns it into text, so a later call does not change a
// label already built.
void InGameEventPopupLayer::setTreasureChestPrize(double prize) { chestPrize_ = prize; }

void InGameEventPopupLayer::setJackpot(double amount, int upgradeNumber) {
  jackpotAmount_ = amount;
  jackpotUpgradeNumber_ = upgradeNumber;
}

void InGameEventPopupLayer::buildContent() {
  switch (id_) {
    case TreasureChest: buildTreasureChest(); break;
    case BonusPoolStart: buildBonusPoolStart(); break;
    case BonusPoolCompleted: buildBonusPoolCompleted(); break;
    case FirstEntranceBonus: buildFirstEntrance(); break;
    case OutOfCoins: buildOutOfCoins(); break;
    // A kind without a table entry ends up in buildAnimated() too, which then adds nothing and
    // schedules no close.
    default: buildAnimated(); break;
  }
}

void InGameEventPopupLayer::buildAnimated() {
  const Announcement* a = announcement(id_);
  if (!a) return;
  auto rays = RoundTheme::animatedSprite("imgRayAnimation", {240, 160});
  addChild(rays, 1);
  // One full turn every 30 s, repeated until the popup goes away.
  rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(30.0f, 360.0f)));
  // The bonus game announcement goes without the light; depth 2 simply stays empty then.
  if (id_ != BonusGame) {
    auto light = RoundTheme::animatedSprite("imgLightAnimation", {240, 160});
    light->setOpacity(0);
    addChild(light, 2);
    light->runAction(engine::FadeIn::create(1.0f));
  }
  // Depths 1 and 2 belong to the rays and the light.
  int z = 3;
  for (const AnimatedLayer& layer : a->layers) {
    auto sprite = RoundTheme::animatedSprite(layer.key, {240, 160});
    // Starts invisible, so the layer does not show at full size during its delay.
    sprite->setScale(0.0f);
    addChild(sprite, z++);
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps;
    if (layer.delay > 0.0f) steps.push_back(engine::DelayTime::create(layer.delay));
    for (const ScaleStep& s : layer.steps) steps.push_back(engine::ScaleTo::create(s.seconds, s.scale));
    sprite->runAction(engine::Sequence::create(std::move(steps)));
  }
  // The amount won, in the gold number strip, grows in with the text it belongs to, so it
  // has settled when the text has.
  if (id_ == BigWin || id_ == JackpotWon) {
    const double value = id_ == BigWin ? winAmount_ : jackpotAmount_;
    // Takes the first image of the resource, which must therefore list at least one.
    const std::string strip = RoundTheme::images("numberBigWin")[0];
    // If the number strip cannot be made, the announcement still runs, just without the amount.
    if (engine::RefPtr<GameUtils::NumberLayer> amount =
            GameUtils::NumberLayer::create(strip, "%.2f", value, true, -1.0f, false, false)) {
      amount->setName("winAmount");
      amount->setPosition(240.0f, id_ == BigWin ? 112.0f : 84.0f);
      amount->setScale(0.0f);
      addChild(amount, z++);
      // The last layer is the text in both kinds. Its delay and steps are repeated for the amount,
      // so changing them in the table moves both together.
      const AnimatedLayer& text = a->layers.back();
      std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps{engine::DelayTime::create(text.delay)};
      for (const ScaleStep& s : text.steps) steps.push_back(engine::ScaleTo::create(s.seconds, s.scale));
      amount->runAction(engine::Sequence::create(std::move(steps)));
    }
  }
  if (a->sound) RoundTheme::playSound(a->sound);
  // Uses the same figure that autoCloseSeconds() reports to callers, so the two cannot drift
  // apart.
  after(autoCloseSeconds(id_), [this] { close(); });
}

void InGameEventPopupLayer::buildTreasureChest() {
  RoundTheme::playSound("soundEffectTreasureChest");
  auto rays = RoundTheme::animatedSprite("imgRayAnimation", {240, 160});
  addChild(rays, 1);
  rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(30.0f, 360.0f)));
  auto chest = RoundTheme::animatedSprite("imgTreasureChestAnimation", {240, 160});
  chest->setScale(0.1f);
  addChild(chest, 2);
  auto label = RoundTheme::label("textTreasureChestResult", {240, 170}, formatAmount("+%.2f", chestPrize_));
  // Stays hidden until the chest has grown.
  label->setOpacity(0);
  addChild(label, 3);
  // The label's own animation starts from a callback after the 0.5 s growth. It fades in for 0.5 s
  // while rising from y 170 to 210 over 1.0 s, so it rests from 1.5 s until the popup closes at
  // 3.5 s. The lambda copies label because the local variable is gone by then.
  chest->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.5f, 1.0f), engine::CallFunc::create([label] {
        label->runAction(engine::Spawn::create(engine::FadeIn::create(0.5f),
                                               engine::MoveTo::create(1.0f, engine::Vec2(240.0f, 210.0f))));
      })));
  after(autoCloseSeconds(TreasureChest), [this] { close(); });
}

void InGameEventPopupLayer::buildBonusPoolStart() {
  addChild(RoundTheme::sprite("imgBonusPoolpopupBg", {240, 160}), 1);
  // May be null; each symbol sprite is then asked for with a null symbol.
  engine::RefPtr<GameUtils::GameResources> theme = GameUtils::GameResources::getInstance(roomId_);
  for (int i = 0; i < 5; ++i) {
    // One frame descriptor for the five slots: the popup places each.
    const engine::Vec2 at(kPoolSymbolX[i], kPoolSymbolY);
    addChild(RoundTheme::spriteAt("imgBonusPoolpopupItemFrame", at), 2);
    // The room's pool symbols 3 to 7 at rest.
    const int id = i + 3;
    auto symbol = RoundTheme::symbolSprite(theme ? theme->getSymbol(id) : nullptr);
    symbol->setName("bonusPoolSymbol" + std::to_string(id));
    symbol->setPosition(at);
    addChild(symbol, 3);
  }
  addChild(RoundTheme::label("textBonusPoolpopupIntroTitle", {240, 260},
                             RoundTheme::message("textBonusPoolpopupIntroTitle")), 4);
  addChild(RoundTheme::label("textBonusPoolpopupInstruction", {240, 140},
                             RoundTheme::message("textBonusPoolpopupInstruction")), 4);
  addChild(RoundTheme::label("textBonusPoolpopupTimeLimit", {200, 110},
                             RoundTheme::message("textBonusPoolpopupTimeLimit")), 4);
  // Read from the configuration when the popup is built, and only displayed here; this popup does
  // not start the countdown.
  const int limit = GameUtils::GameConfigs::getInstance()->getInt("bonusTime");
  addChild(RoundTheme::label("textBonusPoolpopupTimeLimitValue", {300, 110}, RoundTimers::formatTimeLimit(limit)), 4);
  RoundTheme::playSound("soundEffectBonusPoolStart");
  // No timer is set, so the popup stays until the player presses start.
  addButton("btnBonusPoolpopupStart", {240, 60}, [this] { close(); });
}

// Odd boxes sit in the upper row and even ones in the lower: box 2 is at (185, 85), box 3 at (240,
// 175). Numbers outside 1 to 5 give a default Vec2.
engine::Vec2 InGameEventPopupLayer::boxPosition(int box) {
  static const float kX[5] = {130, 185, 240, 295, 350};
  if (box < 1 || box > 5) return {};
  return {kX[box - 1], box % 2 == 1 ? 175.0f : 85.0f};
}

void InGameEventPopupLayer::buildBonusPoolCompleted() {
  addChild(RoundTheme::sprite("imgBonusPoolpopupBg", {240, 160}), 1);
  addChild(RoundTheme::label("textBonusPoolCompletedTitle", {240, 268},
                             RoundTheme::message("textBonusPoolCompletedTitle")), 4);
  addChild(RoundTheme::label("textBonusPoolCompletedInstruction", {240, 232},
                             RoundTheme::message("textBonusPoolCompletedInstruction")), 4);
  for (int box = 1; box <= 5; ++box) {
    // One frame and one box descriptor for the five boxes: the popup places each.
    const engine::Vec2 at = boxPosition(box);
    engine::MenuItemImage* item =
        addButtonAt("btnBonusPoolpopupTreasureFrame", at, [this, box] { collectBox(box); });
    item->setName("box" + std::to_string(box));
    // The treasure picture is a separate node placed at the button's position; the button itself
    // only carries the frame.
    auto picture = RoundTheme::spriteAt("imgBonusPoolpopupTreasureBox", at);
    picture->setName("boxPicture" + std::to_string(box));
    addChild(picture, 2);
  }
}

// Draws the prize, pays it and shows it over the tapped box. The box number does not enter the
// draw; it only decides where the label appears.
void InGameEventPopupLayer::collectBox(int box) {
  if (!canPick_ || box < 1 || box > 5) return;
  // Cleared before anything is paid, so a second tap, on this or another box, during the 1.5 s
  // before closing earns nothing.
  canPick_ = false;
  UserData* profile = UserData::getInstance();
  auto configs = GameUtils::GameConfigs::getInstance();
  // The prize scales with the highest bet open at the player's level; the cast drops any fraction.
  const int maxStep = static_cast<int>(configs->getMaxBetCoinsByUserLevel(profile->getUserLevel()));
  // The room's upgrade level and the configured percentage go into the draw, so the same random
  // number can pay differently from room to room.
  boxPrize_ = RoundPrizes::bonusPoolBox(maxStep, engine::Random::lrand48(), profile->getRoomLevel(roomId_),
                                        configs->getDefaultUpgradeExtraBonusBonusPoolPercentage());
  // The room's pool starts over once its prize has been drawn.
  profile->resetRoomBonusPool(roomId_);
  profile->addTotalCoin(boxPrize_, true);

  // Above the tapped box, wherever the descriptor would put it.
  const engine::Vec2 at = boxPosition(box) + engine::Vec2(0.0f, 20.0f);
  const std::string prize = RoundTheme::formatFloat("textBonusChestResult", "%.2f", boxPrize_);
  auto label = RoundTheme::labelAt("textBonusChestResult", at, prize);
  addChild(label, 20);
  label->runAction(engine::MoveBy::create(1.0f, engine::Vec2(0.0f, 20.0f)));
  after(1.5f, [this] { close(); });
}

// Only announces the bonus: no coins are credited here, and the amount is read from the
// configuration again.
void InGameEventPopupLayer::buildFirstEntrance() {
  addChild(RoundTheme::sprite("imgSystemPopupBg", {240, 160}), 1);
  addChild(RoundTheme::label("textFirstEnterRoomBonusTitle", {240, 220},
                             RoundTheme::message("textFirstEnterRoomBonusTitle")), 2);
  // The spelling of this name is the lookup key, so it has to match the resource exactly.
  addChild(RoundTheme::label("textFiestEnterRoomBunusDescription", {240, 188},
                             RoundTheme::message("textFiestEnterRoomBunusDescription")), 2);
  // The coins the room has just given.
  const int bonus = GameUtils::GameConfigs::getInstance()->getBonusFirstEntrance();
  addChild(RoundTheme::label("lblFirstEnterRoomBonusAmount", {240, 146},
                             RoundTheme::formatInt("lblFirstEnterRoomBonusAmount", "+%d", bonus)),
           2);
  addButton("btnSystemPopupOK", {240, 90}, [this] { close(); });
}

// Offers two ways out, closing or going to the coin shop; there is no timer.
void InGameEventPopupLayer::buildOutOfCoins() {
  addChild(RoundTheme::sprite("imgOutOfCoinsPopupLightBg", {240, 160}), 1);
  addChild(RoundTheme::sprite("imgOutOfCoinsPopupBg", {240, 160}), 2);
  addChild(RoundTheme::sprite("imgOutOfCoinsPopupTitle", {240, 250}), 3);
  addChild(RoundTheme::sprite("imgOutOfCoinsPopupIcon", {160, 160}), 3);
  addChild(RoundTheme::label("textOutOfCoinsDesc", {280, 160}, RoundTheme::message("textOutOfCoinsDesc")), 3);
  RoundTheme::playSound("soundEffectOutOfCoins");
  addButton("btnOutOfCoinsPopupClose", {400, 260}, [this] { close(); });
  addButton("btnOutOfCoinsPopupBuyNow", {240, 70}, [this] {
    // The shop is opened first and close() comes last, since the popup may not outlive its own
    // closing.
    DynamicCoinShop::getInstance()->showProductList();
    close();
  });
}
