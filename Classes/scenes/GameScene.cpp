/*
 * Runs a room's slot round from the press of a button to the next spin. startSpin() takes the bet,
 * draws the outcome and saves it as a pending round; spinDone() turns the stopped reels into
 * symbol ids, and settleRound() pays them. Outcome handlers open popups whose continuations lead
 * back to doActionAutoSpin(), which schedules another spin or gives the buttons back. The mode
 * flags, the two spin counts and roundContinues_ steer that chain. A silent scene, built to finish
 * a round cut off earlier, goes through the same settlement without round popups or further spins.
 */
#include "Classes/scenes/GameScene.h"

#include <utility>

#include "Classes/achievement/AchievementHelper.h"
#include "Classes/game/ReelConfigLoader.h"
#include "Classes/layers/FooterFrameLayer.h"
#include "Classes/layers/FreeSpinSprite.h"
#include "Classes/layers/GameBonusLayer.h"
#include "Classes/layers/GameLineLayer.h"
#include "Classes/layers/HeaderFrameLayer.h"
#include "Classes/layers/OverlayLayer.h"
#include "Classes/layers/RoomProgressLayer.h"
#include "Classes/layers/RoundTheme.h"
#include "Classes/logic/SymbolId.h"
#include "Classes/logic/progression/LevelProgression.h"
#include "Classes/logic/round/Coins.h"
#include "Classes/logic/progression/RoomProgression.h"
#include "Classes/logic/progression/RoomUpgrade.h"
#include "Classes/logic/minigame/MiniGamePayout.h"
#include "Classes/logic/round/RoundPrizes.h"
#include "Classes/logic/round/RoundTimers.h"
#include "Classes/minigame/MiniGame1Scene.h"
#include "Classes/minigame/MiniGame2Scene.h"
#include "Classes/minigame/MiniGame3Scene.h"
#include "Classes/minigame/MiniGameIntroPopupLayer.h"
#include "Classes/minigame/MiniGameResultPopupLayer.h"
#include "Classes/model/data/PendingRound.h"
#include "Classes/model/data/ProfileTransaction.h"
#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/platform/AlertHelper.h"
#include "Classes/popups/AlertPopupLayer.h"
#include "Classes/popups/GameRoomUpgradePopupLayer.h"
#include "Classes/popups/InGameEventPopupLayer.h"
#include "Classes/popups/JackpotActivatePopupLayer.h"
#include "Classes/popups/JackpotWinPopupLayer.h"
#include "Classes/popups/LevelUpPopupLayer.h"
#include "Classes/popups/SharePopupLayer.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/progression/ProgressionConfigLoader.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Console.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameResources.h"

namespace {

constexpr const char* kJackpotTimerKey = "checkJackpotEnd";
// The jackpot-won popup and its follow-up name this number in their upgrade message.
constexpr int kJackpotUpgradeNumber = 2000;

engine::RefPtr<GameUtils::GameConfigs> configs() { return GameUtils::GameConfigs::getInstance(true); }
UserData* profile() { return UserData::getInstance(); }

// Steps keep the order of the configuration. Without a "betCoins" array the list is empty, and
// that is what BetState receives.
std::vector<double> betSteps() {
  std::vector<double> steps;
  if (const engine::ValueVector* array = configs()->getResourceReader().getArray("betCoins"))
    for (const engine::Value& v : *array) steps.push_back(v.asDouble());
  return steps;
}

std::int64_t now() { return engine::Clock::now(); }

// The "gameRooms" entry of `roomId`; a dictionary holding only the id when there is none.
engine::ValueMap roomDictionary(int roomId) {
  if (const engine::ValueVector* rooms = configs()->getGameRoomArray())
    for (const engine::Value& entry : *rooms)
      if (entry["gameRoomId"].asInt() == roomId) return entry.asDictionary();
  engine::ValueMap room;
  room["gameRoomId"] = roomId;
  return room;
}

}  // namespace

// Gives null when init() refuses, for example for a room id of 0 or less, so callers have to test
// the result as completeInterruptedRound() does.
engine::RefPtr<GameScene> GameScene::create(const engine::ValueMap& parameters) {
  auto scene = engine::RefPtr<GameScene>::adopt(new GameScene());
  if (!scene->init(parameters)) return nullptr;
  return scene;
}

GameScene::~GameScene() = default;

// The order of construction matters: the header must exist before coins are granted, the footer
// and the line layer before the bet is shown, and the bet before anything reads its steps. A false
// return leaves the scene half built, and create() drops it.
bool GameScene::init(const engine::ValueMap& parameters) {
  parameters_ = parameters;
  auto room = parameters_.find("gameRoomId");
  roomId_ = room == parameters_.end() ? 0 : room->second.asInt();
  if (roomId_ <= 0) return false;
  // Only the presence of the key counts, not its value.
  silent_ = parameters_.count("interruptedRound") != 0;
  if (!KVScene::init()) return false;
  setName("gameScene");

  if (!silent_) AlertHelper::getInstance()->showRateUsByLevel();
  // The room is selected before anything is read, because the RoundTheme calls below and configs()
  // do not name a room themselves.
  RoundTheme::setRoom(roomId_);
  GameUtils::GameConfigs::getInstance(roomId_);
  engine::RefPtr<GameUtils::GameResources> theme = GameUtils::GameResources::getInstance(roomId_);

  UserData* user = profile();
  auto cfg = configs();
  progression_ = ProgressionConfigLoader::load(*cfg);
  // Free spins resume from the count saved in the profile, while automatic spins start from the
  // configured default on each visit.
  freeSpinLeft_ = user->getFreeSpin();
  autoSpinLeft_ = cfg->getDefaultAutoSpin();

  header_ = HeaderFrameLayer::create(this);
  if (!header_) return false;
  addChild(header_, 2);
  // Has to follow the header: the grant goes through addTotalCoin(), which updates the coins shown
  // there.
  grantBonusFirstEntrance(roomId_);

  footer_ = FooterFrameLayer::create(this);
  if (!footer_) return false;
  addChild(footer_, 2);

  GameFrameLayer::Setup setup;
  setup.roomId = roomId_;
  setup.settings = ReelConfigLoader::reelSettings(*cfg);
  setup.numberOfSymbols = theme->getInt("numberOfSymbols");
  // A theme that does not say how many symbols it draws uses every configured one.
  if (setup.numberOfSymbols <= 0) setup.numberOfSymbols = setup.settings.symbolEntryCount;
  if (const engine::ValueVector* symbols = theme->getSymbolArray()) setup.symbolsArray = *symbols;
  setup.spinSound = RoundTheme::soundFile("soundEffectReelSpining");
  setup.spinDoneSound = RoundTheme::soundFile("soundEffectReelSpiningDone");
  setup.background = RoundTheme::sprite("inGameBg", {240.0f, 160.0f});
  setup.slotPanel = RoundTheme::sprite("imgSlotPanel", GameFrameLayer::defaultPanelPosition());
  frame_ = GameFrameLayer::create(this, setup);
  if (!frame_) return false;
  addChild(frame_, 1);

  freeSpinBadge_ = FreeSpinSprite::create();
  header_->addChild(freeSpinBadge_, 5);
  freeSpinBadge_->setCount(freeSpinLeft_);

  lines_ = GameLineLayer::create();
  frame_->addChild(lines_, 3);
  drawAllBetLines();

  bonusLayer_ = GameBonusLayer::create(this, roomId_, setup.symbolsArray);
  if (!bonusLayer_) return false;
  frame_->addChild(bonusLayer_, 4);

  roomProgress_ = RoomProgressLayer::create(this, roomId_);
  if (!roomProgress_) return false;
  frame_->addChild(roomProgress_, 5);

  // The jackpot belongs to the room in the profile, so one started on an earlier visit shows up
  // again with its current amount.
  if (user->getRoomJackpotHasTriggered(roomId_)) {
    header_->showJackpot();
    changeJackpot(user->getRoomJackpot(roomId_));
  } else {
    header_->hideJackpot();
  }
  changeUserLevel(user->getUserLevel());
  changeUserExp(LevelProgression::barPercentage(user->getExpPercentage(), user->getUserLevel(),
                                               progression_.defaultUserLevelMax));
  changeUserCoins();
  changeLastWin();

  // Replaces the state in which getBetCoinTotal() and getBetLines() answer 0. The three calls
  // after it put the starting bet into the footer and the profile.
  bet_ = std::make_unique<BetState>(betSteps(), cfg->getDefaultBetLine(), cfg->getDefaultRoomLineBet(roomId_));
  changeBetLines();
  changeBetCoins();
  changeBetCoinsTotal();
  footer_->updateSpinButton(false);
  footer_->updateSpinCounter(autoSpinLeft_);

  // A room opened by a mini-game's end gets back the count it handed over; the friend list
  // refreshes it when it arrives.
  if (auto friends = parameters_.find("friendCount"); friends != parameters_.end())
    friendCount_ = friends->second.asInt();
  // Worked out once when the room opens and kept until doActionTriggerJackpot() uses it as the
  // opening amount. Coins won or lost in between do not change it.
  jackpotSeed_ = RoundPrizes::jackpotSeed(user->getTotalCoin(), engine::Random::uniform32());

  if (!silent_ && FacebookHelper::getInstance()->isLoggedIn()) {
    FacebookHelper::getInstance()->GetFriendList(this, FacebookHelper::data(&GameScene::getFriendListCallback));
  }
  // Checking on a timer lets a jackpot run out even while the player is not spinning.
  schedule([this](float) { checkJackpotEnd(); }, 1.0f, kJackpotTimerKey);
  return true;
}

// After a mini-game the result popup can already be open when spinAutoFree() is called at the end.
// startSpin() then refuses and no free spin is used up; free mode is on, however, so the popup's
// continuation schedules the first free spin through doActionAutoSpin().
void GameScene::onEnterTransitionDidFinish() {
  KVScene::onEnterTransitionDidFinish();
  auto shown = parameters_.find("showMiniGameResult");
  if (shown != parameters_.end() && shown->second.asString() == "true") {
    payMiniGameResult();
  } else {
    profile()->resetEnterRoomTime();
    AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kSet, "group23", 0);
  }
  // A completion interrupted by leaving the room is paid on return.
  if (profile()->getRoomBonusPoolCount(roomId_) >= GameBonusLayer::kSlots) doActionWinBonusPoolCompleted();
  // Free spins survive leaving the room and restarting the game.
  if (freeSpinLeft_ > 0) spinAutoFree();
}

// The delayed spins call back through a plain pointer to this scene, so they are stopped as soon
// as the scene leaves the stage.
void GameScene::onExit() {
  stopActionByTag(kAutoSpinActionTag);
  stopActionByTag(kFreeSpinActionTag);
  KVScene::onExit();
}

// ---- bet -------------------------------------------------------------------------------

void GameScene::changeBetLines() {
  // showBetLines() only shows lines and hides none, so when BetState returns true the old ones are
  // hidden first.
  if (bet_->changeBetLines()) hideAllBetLines();
  showBetLines();
  footer_->updateBetLines(bet_->getBetLines());
  profile()->setRoomLastBetLine(roomId_, bet_->getBetLines());
}

// Leaves the total in the footer as it was; the caller follows with changeBetCoinsTotal(), as
// init() does.
void GameScene::changeBetCoins() {
  bet_->changeBetCoins(profile()->getUserLevel());
  footer_->updateBetConins(bet_->getBetCoins());
  profile()->setRoomLastBetCoin(roomId_, bet_->getBetCoins());
}

void GameScene::changeBetCoinsTotal() { footer_->updateBetCoinsTotal(bet_->getBetCoinTotal()); }

// The raised bet is shown and saved before spin(), which reads it back from BetState. When the
// coins do not cover it, startSpin() may lower it again.
void GameScene::betMax() {
  bet_->betMax(profile()->getUserLevel());
  footer_->updateBetLines(bet_->getBetLines());
  footer_->updateBetConins(bet_->getBetCoins());
  changeBetCoinsTotal();
  hideAllBetLines();
  profile()->setRoomLastBetLine(roomId_, bet_->getBetLines());
  profile()->setRoomLastBetCoin(roomId_, bet_->getBetCoins());
  spin();
}

// When BetState reports no change, nothing is refreshed or saved.
void GameScene::autoLowerBet() {
  if (!bet_->autoLowerBet(getTotalCoin())) return;
  footer_->updateBetLines(bet_->getBetLines());
  footer_->updateBetConins(bet_->getBetCoins());
  changeBetCoinsTotal();
  profile()->setRoomLastBetCoin(roomId_, bet_->getBetCoins());
}

// Answers 0 while init() has not created the bet yet, so layers built earlier can ask without a
// crash.
double GameScene::getBetCoinTotal() { return bet_ ? bet_->getBetCoinTotal() : 0.0; }

int GameScene::getBetLines() { return bet_ ? bet_->getBetLines() : 0; }

// ---- round -----------------------------------------------------------------------------

const char* GameScene::spinKind() const { return freeSpinMode_ ? "free" : autoSpinMode_ ? "auto" : "normal"; }

void GameScene::spin() { startSpin(); }

// True means that the reels have started and the round is recorded. spinAuto() and spinAutoFree()
// take a spin off their counts only after a true result, so a refused spin costs nothing.
bool GameScene::startSpin() {
  // An open popup still has to carry the previous round on, so a new round cannot begin under it.
  if (OverlayLayer::getPopupCount() > 0 || isSpinning_) return false;
  UserData* user = profile();
  if (!freeSpinMode_) {
    bool lowered = false;
    // The bet is lowered first unless the out-of-coins popup is due. Example: with 50 coins, a bet
    // of 100 and no popup due, a bet lowered to 50 lets the spin go ahead. With the popup due, the
    // bet stays at 100 until the popup has been shown and is lowered after that.
    if (!hasEnoughCoin(getBetCoinTotal()) && !isTimeToShowOutOfCoinPopup()) {
      autoLowerBet();
      lowered = true;
    }
    if (!hasEnoughCoin(getBetCoinTotal())) {
      // This press only pays the bonus; the spin itself has to be started again.
      if (user->getHasNewbieBonus()) {
        newbieBonus();
        return false;
      }
      // Runs before the popup opens, so that no automatic spin stays scheduled behind it.
      spinAutoStop();
      if (isTimeToShowOutOfCoinPopup()) {
        showOutOfCoinPopup();
        // The flag keeps one press from lowering the bet twice.
        if (!lowered) autoLowerBet();
      }
      return false;
    }
  }

  // The buttons stay off until doActionAutoSpin() or one of the methods that stop a spin mode
  // turns them on again.
  setAllButtonEnable(false);
  {
    // The bet, its record and the outcome drawn now are one profile step: a round cut off
    // by a killed process is completed at the next start (completeInterruptedRound). The
    // record moves to the queue with the settlement's.
    ProfileTransaction step(ProfileTransaction::kKeepStaged);
    user->setSpinTimes(user->getSpinTimes() + 1);
    user->setLaunchGameSpinTimes(user->getLaunchGameSpinTimes() + 1);
    const double total = getBetCoinTotal();
    if (!freeSpinMode_) reduceTotalCoin(total);
    // Experience grows by the full bet on a free spin too, although no coins were taken.
    user->addExp(total);
    const double roomExpAdded = user->increaseRoomExp(roomId_, total);
    // Example for a bet of 100: a paid spin reports -100 coins and 100 experience, a free one 0
    // coins and the same 100.
    GameServerHelper::getInstance()->profileUpdate(freeSpinMode_ ? 0.0 : -total, total, roomId_, roomExpAdded);

    isSpinning_ = true;
    hideAllBetLines();
    // Must come before the record is filled, because getOutcome() below reads what this call has
    // drawn.
    frame_->spin();
    PendingRound round;
    round.roomId = roomId_;
    round.lines = bet_->getBetLines();
    round.coinsPerLine = bet_->getBetCoins();
    round.freeSpin = freeSpinMode_;
    // The ids are stored in the form settleRound() takes, so the round can later be settled
    // without any reels.
    round.window = frame_->getOutcome().rowMajor();
    PendingRound::save(round);

    AchievementHelper* achievements = AchievementHelper::getInstance();
    achievements->doActionWinAchievement(AchievementHelper::kSet, "group3", user->getEnterRoomTime());
    achievements->doActionWinAchievement(AchievementHelper::kAdd, "group4", 1);
  }
  return true;
}

// Cells without a symbol become None, so the window handed on is always completely filled.
void GameScene::spinDone(const SymbolGrid& grid) {
  ReelWindow window{};
  for (int row = 0; row < kWindowRows; ++row)
    for (int reel = 0; reel < kWindowReels; ++reel)
      window[row][reel] = grid[row][reel] ? grid[row][reel]->getSymbolId() : SymbolId::None;
  // A set override changes only the ids that are evaluated. The grid passed along stays as drawn,
  // so win animations still run on the symbols on screen.
  if (windowOverride_) windowOverride_(window);
  settleRound(window, &grid);
}

// Returns true when a pending round was found, whether it was settled or its bet returned, and
// false when there was none. It settles the round in a temporary silent scene of the same room, so
// the normal rules and amounts apply.
bool GameScene::completeInterruptedRound() {
  const std::optional<PendingRound> round = PendingRound::load();
  if (!round) {
    PendingRound::clear();
    return false;
  }
  // A room missing from the "gameRooms" list gets no scene, and the round goes down the refund
  // path just like a failed create().
  bool configured = false;
  if (const engine::ValueVector* rooms = configs()->getGameRoomArray())
    for (const engine::Value& r : *rooms) configured = configured || r["gameRoomId"].asInt() == round->roomId;
  engine::ValueMap parameters;
  parameters["gameRoomId"] = round->roomId;
  parameters["interruptedRound"] = true;
  engine::RefPtr<GameScene> room = configured ? GameScene::create(parameters) : nullptr;
  if (!room) {
    // The room cannot be set up any more (its package is gone): the bet goes back.
    ProfileTransaction step;
    engine::Console::log("room %d: the interrupted round cannot be completed; its bet is returned", round->roomId);
    if (!round->freeSpin)
      profile()->addTotalCoin(Coins::round(round->coinsPerLine * static_cast<double>(round->lines)), true);
    // Refund and clearing belong to one profile step, so the bet does not come back twice.
    // Example: 10 lines at 5 coins return 50; a free spin returns nothing because it cost nothing.
    PendingRound::clear();
    return true;
  }
  engine::Console::log("room %d: completing the round interrupted at the last run", round->roomId);
  // init() has loaded the room's usual bet, so the bet of the interrupted round replaces it before
  // payout, experience and jackpot share are worked out from it.
  room->bet_->restore(round->lines, round->coinsPerLine);
  // Set directly, because spinAutoFree() would start a new spin. The flag makes spinKind() report
  // the round as a free one.
  room->freeSpinMode_ = round->freeSpin;
  room->settleRound(round->window, nullptr);
  // The scene never runs, so its animations never end: stopping them drops the callbacks
  // that hold the scene (a bonus flight's end, for one), and the scene is freed here.
  room->cleanup();
  return true;
}

// `shown` is null for a round completed at start-up; only the symbol animations depend on it. The
// steps run in a fixed order: jackpot share, level-ups, result, line wins, then the outcomes that
// need no winning line. Popups are opened along the way, but coins are credited during settlement,
// so closing a popup late does not delay them.
void GameScene::settleRound(const ReelWindow& window, const SymbolGrid* shown) {
  // Every change of the settlement, its records and the end of the pending round are one
  // profile step, so the round is paid exactly once whatever instant the process dies at.
  ProfileTransaction step;
  PendingRound::clear();
  // Cleared before any handler runs, because doActionAutoSpin() does nothing while a spin counts
  // as running.
  isSpinning_ = false;
  UserData* user = profile();
  const double total = getBetCoinTotal();

  // Line ids start at 1, and ids for which no line exists are left out of the evaluation.
  std::vector<engine::RefPtr<Line>> betLines;
  for (int id = 1; id <= bet_->getBetLines(); ++id)
    if (engine::RefPtr<Line> line = Line::create(id)) betLines.push_back(line);
  gameLogic_ = GameLogic::create(roomId_);

  // The share of this spin goes in before the result is known, so a jackpot won now includes it. A
  // jackpot that starts on this spin begins at its seed without a share.
  if (user->getRoomJackpotHasTriggered(roomId_)) {
    user->increaseRoomJackpot(roomId_, calJackpotAddupAmount());
    changeJackpot(user->getRoomJackpot(roomId_));
  }

  // These flags describe one round only. They are reset ahead of the level-ups because levelUp()
  // can already set roundContinues_.
  roundContinues_ = false;
  jackpotTriggeredThisSpin_ = false;
  kindWonThisSpin_ = false;
  // Level-ups and their popups come first, before the result is known.
  updateExpWithLevelUp(total);

  gameResult_ = gameLogic_ ? gameLogic_->createGameResult(betLines, window) : nullptr;
  // Without a result the round counts as lost, and the chain still has to move on or the buttons
  // would stay off. If a level-up popup is open, the call to doActionAutoSpin() does nothing and
  // that popup's continuation goes on instead.
  if (!gameResult_) {
    doActionNoWinningLine();
    doActionAutoSpin();
    return;
  }
  GameResult& result = *gameResult_;
  AchievementHelper* achievements = AchievementHelper::getInstance();

  if (result.hasWinningLine()) {
    if (shown)
      for (const auto& row : *shown)
        for (Symbol* symbol : row)
          if (symbol && symbol->hasWinAnimation()) symbol->startWinAnimation();
    RoundTheme::playSound("soundEffectNormalWin");
    shownLines_ = result.getLineObject();
    doActionWinShowWinningLine();
    // A trigger counts only while no jackpot is running and a win only while one is. The else
    // matters: doActionTriggerJackpot() marks the jackpot as running, and a separate second test
    // could pay it out on the spin that started it.
    if (result.getHasJackpotTrigger() && !user->getRoomJackpotHasTriggered(roomId_)) {
      doActionTriggerJackpot();
      jackpotTriggeredThisSpin_ = true;
    } else if (result.getHasJackpotWin() && user->getRoomJackpotHasTriggered(roomId_)) {
      doActionWinJackpot();
    }
    if (result.getHasBonusMiniGame()) doActionWinMiniGame();
    if (result.getHasFiveInRow()) doActionWinFiveKind();
    if (result.getHasFourInRow()) doActionWinFourKind();
    doActionWinPayoutBasic();
    // Has to follow doActionWinPayoutBasic(), which sets lastWin_ for this round.
    achievements->doActionWinAchievement(AchievementHelper::kAdd, "group23", static_cast<int>(lastWin_));
    achievements->doActionWinAchievement(AchievementHelper::kSet, "group30",
                                         static_cast<int>(result.getLineObject().size()));
  } else {
    doActionNoWinningLine();
  }

  if (result.getHasTreasureChest()) doActionWinTreasureChest();
  if (result.getHasBonusPool()) {
    doActionWinBonusPool();
    // A bonus-pool symbol on the spin that started the jackpot.
    if (jackpotTriggeredThisSpin_) achievements->doActionWinAchievement(AchievementHelper::kSet, "group24", 1);
  }
  // Both branches above have set lastWin_ by now, to 0 without a winning line, so the amount
  // compared with the bet is this round's.
  if (RoundPrizes::isBigWin(lastWin_, total)) doActionWinBigWin();
  if (result.getHasScatter()) {
    doActionWinScatter();
    // Set by the handlers for four or five of a kind, so this marks a scatter on the same spin as
    // one of them.
    if (kindWonThisSpin_) achievements->doActionWinAchievement(AchievementHelper::kSet, "group11", 1);
  }

  roomProgress_->spendCoins(total);

  // The popups' continuations carry the round on. A spin that started none (no special
  // outcome, or special flags that only count with a winning line while none was listed)
  // goes on here, so the buttons never stay disabled.
  if (result.getHasNoSpecialWin() || !roundContinues_) doActionAutoSpin();

  user->setHigherWinChanceSpinRemain(user->getHigherWinChanceSpinRemain() - 1);
  isWon_ = result.hasWinningLine() || result.getHasBonusMiniGame() || result.getHasBonusPool() ||
           result.getHasFiveInRow() || result.getHasFourInRow() || result.getHasJackpotTrigger() ||
           result.getHasJackpotWin() || result.getHasScatter() || result.getHasTreasureChest();
  // startSpin() adds one per spin, so the counter goes back to 0 when the 30th spin is settled.
  if (user->getLaunchGameSpinTimes() > 29) user->setLaunchGameSpinTimes(0);
}

// The common way out of a round. With a popup open it does nothing and leaves the next step to
// that popup's continuation, so several handlers may call it in one round. Free spins take
// precedence over automatic ones, and without either mode the buttons simply come back.
void GameScene::doActionAutoSpin() {
  if (silent_ || OverlayLayer::getPopupCount() > 0 || isSpinning_) return;
  if (freeSpinMode_) {
    if (freeSpinLeft_ > 0) {
      // An action already waiting under the same tag is stopped first, so repeated calls lead to
      // one spin and not to several.
      stopActionByTag(kFreeSpinActionTag);
      auto next = engine::Sequence::create(engine::DelayTime::create(kNextSpinDelay),
                                           engine::CallFunc::create([this] { spinAutoFree(); }));
      next->setTag(kFreeSpinActionTag);
      runAction(next);
    } else {
      // The last free spin has been settled, so the next one has to be paid for again.
      spinAutoFreeStop();
    }
  } else if (autoSpinMode_) {
    if (autoSpinLeft_ > 0) {
      stopActionByTag(kAutoSpinActionTag);
      auto next = engine::Sequence::create(engine::DelayTime::create(kNextSpinDelay),
                                           engine::CallFunc::create([this] { spinAuto(); }));
      next->setTag(kAutoSpinActionTag);
      runAction(next);
    } else {
      spinAutoStop();
      setAllButtonEnable(true);
    }
  } else {
    setAllButtonEnable(true);
  }
}

// Only the chain of the current mode can be waiting, because spinAutoFree() ends automatic spins
// when free spins begin.
void GameScene::stopActionAutoSpin() { stopActionByTag(freeSpinMode_ ? kFreeSpinActionTag : kAutoSpinActionTag); }

void GameScene::stopAutoSpin() { stopActionAutoSpin(); }

void GameScene::resumeAutoSpin() { doActionAutoSpin(); }

bool GameScene::isRoomSceneRunning() { return engine::Director::getInstance().getRunningScene() == this; }

// Serves both the button and the delayed action from doActionAutoSpin(). With a default of 10 the
// first call leaves 9, and after the tenth spin doActionAutoSpin() finds 0 and stops.
void GameScene::spinAuto() {
  if (freeSpinMode_) {
    // Free spins run on their own chain and cost nothing: a press between two of them takes
    // the next one at once, off the free-spin count, instead of starting automatic spins.
    if (!isSpinning_ && OverlayLayer::getPopupCount() == 0 && freeSpinLeft_ > 0) {
      stopActionByTag(kFreeSpinActionTag);
      spinAutoFree();
    }
    return;
  }
  autoSpinMode_ = true;
  // When the coins run out, startSpin() may have called spinAutoStop(), which clears the mode and
  // refills the count. The footer is therefore updated from the members afterwards and not from
  // values assumed here.
  if (!isSpinning_ && startSpin()) --autoSpinLeft_;
  footer_->updateSpinButton(autoSpinMode_);
  footer_->updateSpinCounter(autoSpinLeft_);
}

// Refills the count for the next series. During a running spin the buttons stay off, and the
// settlement of that spin turns them on.
void GameScene::spinAutoStop() {
  autoSpinMode_ = false;
  stopActionByTag(kAutoSpinActionTag);
  if (!isSpinning_) setAllButtonEnable(true);
  autoSpinLeft_ = configs()->getDefaultAutoSpin();
  footer_->updateSpinButton(false);
  footer_->updateSpinCounter(autoSpinLeft_);
}

// Free mode is set first so that startSpin() skips the coin check and takes no bet. Automatic
// spins are cancelled, not paused: once the free spins are used up, the player has to start them
// again.
void GameScene::spinAutoFree() {
  freeSpinMode_ = true;
  spinAutoStop();
  footer_->updateAutoSpinButton(true);
  if (startSpin() && OverlayLayer::getPopupCount() == 0) {
    --freeSpinLeft_;
    // Saved after each spin taken, so leaving the room does not bring used spins back.
    profile()->setFreeSpin(freeSpinLeft_);
  }
  freeSpinBadge_->setCount(freeSpinLeft_);
  freeSpinBadge_->setVisible(true);
}

// Clearing the mode makes the next spin cost coins again. doActionAutoSpin() comes here when the
// count has reached 0, so 0 is what gets saved on that path.
void GameScene::spinAutoFreeStop() {
  freeSpinMode_ = false;
  stopActionByTag(kFreeSpinActionTag);
  profile()->setFreeSpin(freeSpinLeft_);
  footer_->updateAutoSpinButton(false);
  setAllButtonEnable(true);
  freeSpinBadge_->setVisible(false);
}

// Uses three layers without null checks, so it may be called only after init() has created them
// all.
void GameScene::setAllButtonEnable(bool enabled) {
  header_->setAllButtonEnable(enabled);
  footer_->setAllButtonEnable(enabled);
  roomProgress_->setAllButtonEnable(enabled);
}

// ---- coins -----------------------------------------------------------------------------

double GameScene::getTotalCoin() { return profile()->getTotalCoin(); }

// An exact match is enough: 100 coins cover a bet of 100.
bool GameScene::hasEnoughCoin(double amount) { return amount <= getTotalCoin(); }

void GameScene::reduceTotalCoin(double amount) {
  profile()->reduceTotalCoin(amount);
  changeUserCoins();
}

// Coins won in this room go through here so that the header follows the profile. The header must
// already exist, which is why init() creates it before its first grant.
void GameScene::addTotalCoin(double amount) {
  profile()->addTotalCoin(amount, true);
  changeUserCoins();
  RoundTheme::playSound("soundEffectWinCoins");
}

// ---- popups ----------------------------------------------------------------------------

void GameScene::showPopup(engine::RefPtr<RoundPopupLayer> popup) {
  // A round completed at start-up shows nothing: its outcomes are applied, not played.
  if (!popup || silent_) return;
  // The continuations hold this scene by a plain pointer (the popups are its children, so a
  // reference would keep both alive for ever): they run only while this room is the
  // running scene.
  GameScene* self = this;
  popup->setGuard([self] { return engine::Director::getInstance().getRunningScene() == self; });
  addOverlay(popup.get());
  popup->show();
}

// The round goes on in one of two ways: `otherwise` runs at once, or the share popup gets a
// continuation with the same target. An empty kind skips the interval test, as the completed bonus
// pool does.
void GameScene::showSharePopupOr(int shareId, const std::string& kind, std::function<void()> otherwise, double prize) {
  if (!kind.empty() && !isTimeToShowSpecialWinSharePopup(kind)) {
    if (otherwise) otherwise();
    return;
  }
  engine::RefPtr<SharePopupLayer> share = SharePopupLayer::create(static_cast<SharePopupLayer::PopupId>(shareId));
  if (!share) {
    if (otherwise) otherwise();
    return;
  }
  GameScene* self = this;
  // Each case mirrors the `otherwise` that the matching handler passes in, so the round goes on
  // the same way whether the share popup appears or not. A new share id without a case of its own
  // falls to plain doActionAutoSpin().
  switch (shareId) {
    case SharePopupLayer::BigWin: share->setContinuation([self] { self->doCallbackWinBigWin(); }); break;
    case SharePopupLayer::Scatter: share->setContinuation([self] { self->doCallbackWinScatter(); }); break;
    case SharePopupLayer::FiveOfAKind: share->setContinuation([self] { self->doCallbackWinFiveKind(); }); break;
    case SharePopupLayer::FourOfAKind: share->setContinuation([self] { self->doCallbackWinFourKind(); }); break;
    case SharePopupLayer::BonusPool:
      share->setContinuation([self] { self->doCallbackWinBonusPoolCompleted(); });
      break;
    default: share->setContinuation([self] { self->doActionAutoSpin(); }); break;
  }
  share->setPrize(prize);
  showPopup(share);
}

// ---- outcomes --------------------------------------------------------------------------

void GameScene::doActionWinShowWinningLine() { lines_->drawWinningLineAction(shownLines_); }

// The payout is multiplied by the coins per line, not by the total bet. Example: a payout of 40 at
// 5 coins per line adds 200. lastWin_ set here is what the big-win test and the footer use.
void GameScene::doActionWinPayoutBasic() {
  lastWin_ = gameResult_ ? Coins::round(gameResult_->getPayout() * bet_->getBetCoins()) : 0.0;
  if (lastWin_ > 0.0) addTotalCoin(lastWin_);
  changeLastWin();
  TrackingHelper::getInstance()->trackSpin(spinKind(), getBetCoinTotal(), lastWin_);
}

// Still tracks the spin, with a win of 0. Settlement takes either this method or
// doActionWinPayoutBasic(), so a settled round is tracked once.
void GameScene::doActionNoWinningLine() {
  lastWin_ = 0.0;
  changeLastWin();
  TrackingHelper::getInstance()->trackSpin(spinKind(), getBetCoinTotal(), 0.0);
}

// Credits nothing, because doActionWinPayoutBasic() has already paid the win. The amount is copied
// for the continuation, since lastWin_ belongs to whichever round is current.
void GameScene::doActionWinBigWin() {
  engine::RefPtr<InGameEventPopupLayer> popup = InGameEventPopupLayer::create(InGameEventPopupLayer::BigWin);
  if (!popup) return;
  // Set only once the popup exists. If creation fails, the flag stays as it was and settleRound()
  // can carry the round on itself; the other handlers follow the same rule.
  roundContinues_ = true;
  GameScene* self = this;
  const double win = lastWin_;
  popup->setWinAmount(win);
  popup->setContinuation([self, win] {
    self->showSharePopupOr(SharePopupLayer::BigWin, "bigWin", [self] { self->doCallbackWinBigWin(); }, win);
  });
  showPopup(popup);
}

void GameScene::doCallbackWinBigWin() { doActionAutoSpin(); }

// Has no popup of its own and goes on directly. A later doActionAutoSpin() in the same settlement
// replaces the scheduled spin and does not add a second.
void GameScene::doActionWinFourKind() {
  kindWonThisSpin_ = true;
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kAdd, "group15", 1);
  doCallbackWinFourKind();
}

void GameScene::doCallbackWinFourKind() { doActionAutoSpin(); }

// The flag and the achievement come before the popup, so the scatter check in settleRound() works
// even when no popup can be created.
void GameScene::doActionWinFiveKind() {
  kindWonThisSpin_ = true;
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kAdd, "group14", 1);
  engine::RefPtr<InGameEventPopupLayer> popup = InGameEventPopupLayer::create(InGameEventPopupLayer::FiveOfAKind);
  if (!popup) return;
  roundContinues_ = true;
  GameScene* self = this;
  const double win = lastWin_;
  popup->setContinuation([self, win] {
    self->showSharePopupOr(SharePopupLayer::FiveOfAKind, "fiveKind", [self] { self->doCallbackWinFiveKind(); },
                           win);
  });
  showPopup(popup);
}

void GameScene::doCallbackWinFiveKind() { doActionAutoSpin(); }

void GameScene::doActionWinScatter() {
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kAdd, "group27", 1);
  engine::RefPtr<InGameEventPopupLayer> popup = InGameEventPopupLayer::create(InGameEventPopupLayer::Scatter);
  if (popup) {
    roundContinues_ = true;
    GameScene* self = this;
    const double win = lastWin_;
    popup->setContinuation([self, win] {
      self->showSharePopupOr(SharePopupLayer::Scatter, "freeSpin", [self] { self->doCallbackWinScatter(); }, win);
    });
    showPopup(popup);
  }
  // Granted outside the popup block, so the spins are saved even without a popup. They add to
  // those left: 3 remaining and 10 won make 13. After a silent round they wait in the profile for
  // the next visit to the room.
  freeSpinLeft_ += RoundPrizes::scatterFreeSpins(gameResult_ ? gameResult_->getFreeSpins() : 0,
                                                 profile()->getRoomLevel(roomId_),
                                                 configs()->getDefaultUpgradeExtraBonusFreeSpinAmount());
  profile()->setFreeSpin(freeSpinLeft_);
  freeSpinBadge_->setCount(freeSpinLeft_);
  freeSpinBadge_->setVisible(true);
}

// Calls spinAutoFree() and not doActionAutoSpin(), because free mode may still be off when the
// scatter comes on a paid spin.
void GameScene::doCallbackWinScatter() { spinAutoFree(); }

void GameScene::doActionWinMiniGame() { showPopupMiniGameIntro(); }

void GameScene::showPopupMiniGameIntro() {
  engine::RefPtr<MiniGameIntroPopupLayer> intro = MiniGameIntroPopupLayer::create();
  if (!intro) return;
  roundContinues_ = true;
  GameScene* self = this;
  intro->setContinuation([self] { self->startMiniGame(); });
  showPopup(intro);
  RoundTheme::playSound("soundEffect");
}

// Runs when the intro popup closes. This scene is replaced, so whatever the room needs afterwards
// has to travel in parameters_.
void GameScene::startMiniGame() {
  const int gameType = GameUtils::GameConfigs::getInstance(roomId_)->getInt("gameType");
  // The hand-over: the bet and the friends travel in the parameters and come back with
  // the mini-game's end keys.
  parameters_["roomBetLine"] = bet_->getBetLines();
  // The coins per line travel as an integer; payMiniGameResult() reads them back as one, and
  // MiniGamePayout::compute() returns them as coinsPerLine.
  parameters_["roomBetCoins"] = MiniGamePayout::handOverHundredths(bet_->getBetCoins());
  parameters_["friendCount"] = friendCount_;
  engine::RefPtr<engine::Scene> next;
  switch (gameType) {
    case 1: next = MiniGame1Scene::create(parameters_); break;
    case 2: next = MiniGame2Scene::create(parameters_); break;
    case 3: next = MiniGame3Scene::create(parameters_); break;
    default: break;
  }
  if (!next) {
    // A room without a mini-game of a known type: the intro closes and the round goes on.
    doActionAutoSpin();
    return;
  }
  // The popups still waiting in this room go with it.
  OverlayLayer::removeOverlaysOfScene(this);
  engine::Director::getInstance().replaceScene(next);
}

// Runs in a newly built room scene, so bet and points come from the parameters and not from
// members of the scene that started the mini-game. A missing key reads as 0.
void GameScene::payMiniGameResult() {
  auto number = [this](const char* key) {
    auto it = parameters_.find(key);
    return it == parameters_.end() ? 0 : it->second.asInt();
  };
  const int points = number("miniGameBonus");
  const MiniGamePayout pay = MiniGamePayout::compute(points, number("roomBetCoins"), friendCount_, number("fdBonus"));
  // Puts back the bet the mini-game was won with, in place of the one init() has set, so the next
  // spin uses the player's own bet again.
  bet_->restore(number("roomBetLine"), pay.coinsPerLine);
  footer_->updateBetLines(bet_->getBetLines());
  footer_->updateBetConins(bet_->getBetCoins());
  changeBetCoinsTotal();
  const double total = pay.total;
  addTotalCoin(total);
  TrackingHelper::getInstance()->trackBonus("minigame", total);
  // startMiniGame() passes parameters_ on, so keys left here would travel into the next mini-game
  // and come back with its result.
  for (const char* key : {"showMiniGameResult", "miniGameBonus", "roomBetLine", "fdBonus"}) parameters_.erase(key);

  // The result popup comes first, so the achievements it completes queue behind it.
  if (engine::RefPtr<MiniGameResultPopupLayer> popup = MiniGameResultPopupLayer::create()) {
    popup->updateMiniGameResult(points, pay.coinsPerLine, pay.friendsBonus, total);
    GameScene* self = this;
    popup->setContinuation([self] { self->doActionAutoSpin(); });
    showPopup(popup);
    RoundTheme::playSound("soundEffect");
  }

  AchievementHelper* achievements = AchievementHelper::getInstance();
  // The presence of the key is the signal. It is removed so that a later mini-game in this room
  // does not count it again.
  if (parameters_.count("completed5Rounds")) {
    achievements->doActionWinAchievement(AchievementHelper::kSet, "group10", 1);
    parameters_.erase("completed5Rounds");
  }
  achievements->doActionWinAchievement(AchievementHelper::kSet, "group12", points);
  profile()->setMiniGameFinished(roomId_, true);
  // This room has just been marked as finished, so it is part of the count.
  int finished = 0;
  if (const engine::ValueVector* rooms = configs()->getGameRoomArray())
    for (const engine::Value& room : *rooms)
      if (profile()->getMiniGameFinished(room["gameRoomId"].asInt())) ++finished;
  achievements->doActionWinAchievement(AchievementHelper::kSet, "group16", finished);
}

void GameScene::doCallbackLevelUp() { doActionAutoSpin(); }

// ---- treasure chest ----------------------------------------------------------------------

double GameScene::calPayoutBonusTreasure(double totalBet) {
  return RoundPrizes::treasureChest(totalBet, engine::Random::uniform32());
}

// The prize is drawn once, ahead of the popup, so the amount shown and the amount credited are the
// same. Crediting stands outside the popup block and does not depend on the popup.
void GameScene::doActionWinTreasureChest() {
  const double prize = calPayoutBonusTreasure(getBetCoinTotal());
  engine::RefPtr<InGameEventPopupLayer> popup = InGameEventPopupLayer::create(InGameEventPopupLayer::TreasureChest);
  if (popup) {
    roundContinues_ = true;
    popup->setTreasureChestPrize(prize);
    GameScene* self = this;
    popup->setContinuation([self] { self->doCallbackWinTreasureChest(); });
    showPopup(popup);
  }
  addTotalCoin(prize);
  TrackingHelper::getInstance()->trackBonus("chest", prize);
}

// The coins were credited at settlement; the chest's achievements are counted only when the popup
// closes.
void GameScene::doCallbackWinTreasureChest() {
  AchievementHelper* achievements = AchievementHelper::getInstance();
  achievements->doActionWinAchievement(AchievementHelper::kSet, "group17", 1);
  achievements->doActionWinAchievement(AchievementHelper::kAdd, "group19", 1);
  doActionAutoSpin();
}

// ---- bonus pool --------------------------------------------------------------------------

bool GameScene::isBonusPoolFirst() { return !profile()->getRoomBonusPoolHasTriggered(roomId_); }

// A pool already running goes straight to the symbol's flight. The first symbol opens a popup
// instead, and its flight waits until that popup closes; the symbol is nevertheless recorded at
// once, so it is not lost if the player leaves before then.
void GameScene::doActionWinBonusPool() {
  if (!isBonusPoolFirst()) {
    collectBonus();
    return;
  }
  engine::RefPtr<InGameEventPopupLayer> popup = InGameEventPopupLayer::create(InGameEventPopupLayer::BonusPoolStart);
  if (popup) {
    roundContinues_ = true;
    popup->setBonusPoolRoom(roomId_);
    GameScene* self = this;
    popup->setContinuation([self] { self->doCallbackTriggerBonusPool(); });
    showPopup(popup);
  }
  if (gameResult_ && SymbolId::isBonusPool(gameResult_->getBonusPoolSymbolId()))
    profile()->setRoomBonusPoolHasCollected(roomId_, gameResult_->getBonusPoolSymbolId(), true);
  // triggerBonus() sets the time again, so the pool's time counts from the moment the player
  // closes the start popup.
  profile()->setRoomBonusPoolStartTime(roomId_, static_cast<int>(now()));
  // Without a popup there is no continuation, so its work is done here directly.
  if (!popup) doCallbackTriggerBonusPool();
}

// Searches row by row and returns after the first bonus-pool symbol, so one call collects at most
// one. Without such a symbol nothing is changed.
void GameScene::collectBonus() {
  if (!gameResult_) return;
  const ReelWindow& grid = gameResult_->getBonusPool();
  for (int row = 0; row < kWindowRows; ++row) {
    for (int reel = 0; reel < kWindowReels; ++reel) {
      const int id = grid[row][reel];
      if (!SymbolId::isBonusPool(id)) continue;
      profile()->setRoomBonusPoolHasCollected(roomId_, id, true);
      // The flight ends the outcome: with two to four collected its end continues the
      // round, with five the completion popup it opens does.
      roundContinues_ = true;
      // A counted reference, unlike the plain pointers in the popup continuations: the flight
      // holds the scene until its callback has run or been dropped.
      engine::RefPtr<GameScene> self(this);
      bonusLayer_->collectBonus(frame_.get(), frame_->cellPosition(reel, row), id,
                               [self] { self->endAnimationCollect(); });
      return;
    }
  }
}

// The panel is shown before the flight towards it begins. gameResult_ is still that of the
// starting round, because startSpin() refuses while the popup is open.
void GameScene::triggerBonus() {
  profile()->setRoomBonusPoolStartTime(roomId_, static_cast<int>(now()));
  bonusLayer_->triggerShow();
  collectBonus();
}

// Goes on without waiting for the flight, since the end of the first symbol's flight does not
// continue the round.
void GameScene::doCallbackTriggerBonusPool() {
  triggerBonus();
  RoundTheme::playSound("soundEffectBonusPoolStartBtn");
  doActionAutoSpin();
}

void GameScene::doCallbackWinBonusPool() { doActionAutoSpin(); }

// With a count of 1, doCallbackTriggerBonusPool() has already carried the round on, so going on
// here as well would do it twice. A full pool is left to its completion popup.
void GameScene::endAnimationCollect() {
  const int count = profile()->getRoomBonusPoolCount(roomId_);
  if (count >= 2 && count <= 4) doCallbackWinBonusPool();
}

// Credits no coins here. Without a popup it returns early and leaves the pool as it is, so the
// count can still be found full on the next visit.
void GameScene::doActionWinBonusPoolCompleted() {
  engine::RefPtr<InGameEventPopupLayer> popup =
      InGameEventPopupLayer::create(InGameEventPopupLayer::BonusPoolCompleted);
  if (!popup) return;
  roundContinues_ = true;
  popup->setBonusPoolRoom(roomId_);
  GameScene* self = this;
  // The popup stays alive while its continuation runs.
  InGameEventPopupLayer* completed = popup.get();
  // The box prize is read when the continuation runs, not when the popup is set up, and is passed
  // on as the amount to share.
  popup->setContinuation([self, completed] {
    self->changeUserCoins();
    self->showSharePopupOr(
        SharePopupLayer::BonusPool, "", [self] { self->doCallbackWinBonusPoolCompleted(); },
        completed->getBoxPrize());
  });
  showPopup(popup);
}

// The pool is emptied before the round goes on, so a symbol on the next spin starts a new pool and
// does not meet a full one.
void GameScene::doCallbackWinBonusPoolCompleted() {
  changeUserCoins();
  resetBonusPool();
  doActionAutoSpin();
}

void GameScene::resetBonusPool() {
  profile()->resetRoomBonusPool(roomId_);
  // The symbols still flying towards the panel go with the pool.
  std::vector<engine::Node*> flying;
  // The nodes are gathered first and removed in a second loop, because removing a child during the
  // walk would change the list being walked.
  for (const auto& child : frame_->getChildren())
    if (child->getName() == GameBonusLayer::kFlyingName) flying.push_back(child.get());
  for (engine::Node* node : flying) frame_->removeChild(node);
  bonusLayer_->triggerHide();
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kSet, "group18", 1);
  // A flight cut short never reaches its last step, which would have carried the round on:
  // the round comes back to the player here instead.
  if (!flying.empty()) doActionAutoSpin();
}

// ---- jackpot -----------------------------------------------------------------------------

double GameScene::calJackpotAddupAmount() {
  return RoundPrizes::jackpotAddUp(getBetCoinTotal(), engine::Random::uniform32());
}

// Two popups follow each other, the announcement and then the activation, and both paths end in
// doCallbackTriggerJackpot(). The profile is changed right away, while the header shows the
// jackpot only after the popups.
void GameScene::doActionTriggerJackpot() {
  engine::RefPtr<InGameEventPopupLayer> popup =
      InGameEventPopupLayer::create(InGameEventPopupLayer::JackpotTriggered);
  if (popup) {
    roundContinues_ = true;
    GameScene* self = this;
    popup->setContinuation([self] {
      engine::RefPtr<JackpotActivatePopupLayer> activate = JackpotActivatePopupLayer::create();
      if (!activate) {
        self->doCallbackTriggerJackpot();
        return;
      }
      activate->setContinuation([self] { self->doCallbackTriggerJackpot(); });
      self->showPopup(activate);
    });
    showPopup(popup);
  }
  UserData* user = profile();
  user->setRoomJackpotHasTriggered(roomId_, true);
  user->setRoomJackpotStartTime(roomId_, static_cast<int>(now()));
  user->setRoomJackpot(roomId_, jackpotSeed_);
  checkJackpotEnd();
}

void GameScene::doCallbackTriggerJackpot() {
  // Asked again because the timer goes on checking while the popups are open and may have ended
  // the jackpot in the meantime.
  if (profile()->getRoomJackpotHasTriggered(roomId_)) {
    changeJackpot(profile()->getRoomJackpot(roomId_));
    header_->showJackpot();
  }
  doActionAutoSpin();
}

// The amount is read before resetJackpot() below and copied into the continuation, so the second
// popup shows what was won even though the profile no longer holds it.
void GameScene::doActionWinJackpot() {
  UserData* user = profile();
  const double amount = user->getRoomJackpot(roomId_);
  engine::RefPtr<InGameEventPopupLayer> popup = InGameEventPopupLayer::create(InGameEventPopupLayer::JackpotWon);
  if (popup) {
    roundContinues_ = true;
    popup->setJackpot(amount, kJackpotUpgradeNumber);
    GameScene* self = this;
    popup->setContinuation([self, amount] {
      engine::RefPtr<JackpotWinPopupLayer> win = JackpotWinPopupLayer::create(amount, kJackpotUpgradeNumber);
      if (!win) {
        self->doActionAutoSpin();
        return;
      }
      win->setContinuation([self] { self->doActionAutoSpin(); });
      self->showPopup(win);
    });
    showPopup(popup);
  }
  addTotalCoin(amount);
  TrackingHelper::getInstance()->trackBonus("jackpot", amount);
  user->resetJackpot(roomId_);
  header_->hideJackpot();
}

// Called by the timer and after a jackpot starts. It returns early when none is running, so
// repeated calls do no harm.
void GameScene::checkJackpotEnd() {
  UserData* user = profile();
  if (!user->getRoomJackpotHasTriggered(roomId_)) return;
  if (!RoundTimers::isJackpotExpired(now(), user->getRoomJackpotStartTime(roomId_))) return;
  user->resetJackpot(roomId_);
  header_->hideJackpot();
}

void GameScene::changeJackpot(double amount) { header_->updateJackpot(amount); }

// ---- levels and room progression -----------------------------------------------------------

void GameScene::updateExpWithLevelUp(double gained) {
  UserData* user = profile();
  // One levelUp() per level crossed, each with its own reward, popup and unlock check.
  while (LevelProgression::isLevelUpDue(user->getExp(), user->getUserLevel(), progression_)) {
    const int before = user->getUserLevel();
    levelUp();
    // levelUp() changes nothing at the highest level. Without this test the loop would never end
    // if experience still called for another level there.
    if (user->getUserLevel() == before) break;
  }
  changeUserExp(LevelProgression::barPercentage(user->getExpPercentage(), user->getUserLevel(),
                                               progression_.defaultUserLevelMax));
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kAdd, "group8",
                                                           static_cast<int>(gained));
}

// Raises the player by one level. The level is read again after the increase, so going from 4 to 5
// pays the reward of level 5.
void GameScene::levelUp() {
  UserData* user = profile();
  if (user->getUserLevel() >= progression_.defaultUserLevelMax) return;
  user->increaseUserLevel();
  const int level = user->getUserLevel();
  const double reward = LevelProgression::reward(level);
  addTotalCoin(reward);
  TrackingHelper* tracking = TrackingHelper::getInstance();
  tracking->trackBonus("levelup", reward);
  tracking->track("user-behavior", "user-level-up", "level", level);
  changeUserLevel(level);

  engine::RefPtr<LevelUpPopupLayer> popup = LevelUpPopupLayer::create();
  if (popup) {
    roundContinues_ = true;
    popup->updateValues(level, reward, LevelProgression::newBetStep(level, progression_));
    GameScene* self = this;
    popup->setContinuation([self] { self->doCallbackLevelUp(); });
    showPopup(popup);
  }
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kSet, "group5", level);
  unlockRoomWithLevelUp(level);
  AlertHelper::getInstance()->showRateUsByLevel();
}

// The statuses are collected in the order of progression_.rooms, one for each, so both lists can
// be matched by position. A level-up opens at most one room.
void GameScene::unlockRoomWithLevelUp(int level) {
  UserData* user = profile();
  std::vector<std::string> statuses;
  for (const ProgressionConfig::Room& room : progression_.rooms)
    statuses.push_back(user->getRoomStatus(room.gameRoomId));
  const std::optional<ProgressionConfig::Room> room =
      RoomProgression::roomUnlockedByLevelUp(level, progression_, statuses);
  if (!room) return;
  // The popup may be missing; the room is made active and reported below in either case.
  if (SystemPopupLayer* popup = SystemPopupLayer::getRoomUnlockedPopup(roomDictionary(room->gameRoomId)))
    popup->show();
  user->setRoomStatus(room->gameRoomId, RoomProgression::kActive);
  GameServerHelper::getInstance()->updateRoom(room->gameRoomId, RoomProgression::kUnlockByLevel, true);
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kAdd, "group13", 1);
}

void GameScene::upgradeRoom() {
  UserData* user = profile();
  const bool armed = user->getRoomJackpotHasTriggered(roomId_);
  // Uses the room level from before roomProgress_->upgrade(), so this call has to stay ahead of
  // it.
  const RoomUpgrade::Effects effects = RoomUpgrade::upgrade(user->getRoomLevel(roomId_), armed, false, progression_);
  AchievementHelper* achievements = AchievementHelper::getInstance();
  achievements->doActionWinAchievement(AchievementHelper::kSet, "group25", effects.group25Set);
  if (effects.group26Add > 0)
    achievements->doActionWinAchievement(AchievementHelper::kAdd, "group26", effects.group26Add);
  user->setRoomStatus(roomId_, RoomProgression::kActive);
  roomProgress_->upgrade();
  // A bonus goes only into a jackpot that is running; without one there is no amount for it to add
  // to.
  if (armed && effects.jackpotBonus > 0.0) {
    user->increaseRoomJackpot(roomId_, effects.jackpotBonus);
    changeJackpot(user->getRoomJackpot(roomId_));
  }
}

void GameScene::showGameRoomUpgradePopup() {
  GameRoomUpgradePopupLayer::showOffer(roomDictionary(roomId_));
}

void GameScene::refreshRoomUpgradeProgress() { roomProgress_->refreshRoomUpgradeProgress(); }

// ---- others --------------------------------------------------------------------------------

void GameScene::newbieBonus() {
  const int amount = configs()->getDefaultBonusCoinNewbie();
  addTotalCoin(static_cast<double>(amount));
  TrackingHelper::getInstance()->trackBonus("newbie", static_cast<double>(amount));
  // Clearing the flag makes this a single grant: the next time coins are short, startSpin() goes
  // on to the out-of-coins path.
  profile()->setHasNewbieBonus(false);
  if (SystemPopupLayer* popup = SystemPopupLayer::getInstance(SystemPopupLayer::kReward, false)) {
    popup->setReward(amount);
    popup->show();
  }
}

// Paid once per room, guarded by a flag in the profile. init() calls this before footer, frame and
// bet exist, so the grant may touch only the header and the popups.
void GameScene::grantBonusFirstEntrance(int roomId) {
  UserData* user = profile();
  if (user->getIsGrantedBonusFirstEntrance(roomId)) return;
  const int amount = configs()->getBonusFirstEntrance();
  addTotalCoin(static_cast<double>(amount));
  user->setIsGrantedBonusFirstEntrance(roomId, true);
  TrackingHelper::getInstance()->trackBonus("firstentrance", static_cast<double>(amount));
  showGameRoomFirstEntranceBonusPopup();
}

void GameScene::showGameRoomFirstEntranceBonusPopup() {
  showPopup(InGameEventPopupLayer::create(InGameEventPopupLayer::FirstEntranceBonus));
}

// Reads the first bet step, so the bet must exist. startSpin() asks twice, before and after trying
// a lower bet.
bool GameScene::isTimeToShowOutOfCoinPopup() {
  return RoundTimers::isTimeToShowOutOfCoinPopup(now(), profile()->getOutOfCoinLastShownTime(),
                                                 configs()->getDefaultOutOfCoinPopupShowNextIntervalInSecond(),
                                                 getTotalCoin(), bet_->step(0));
}

void GameScene::showOutOfCoinPopup() {
  showPopup(InGameEventPopupLayer::create(InGameEventPopupLayer::OutOfCoins));
  // Starts the waiting interval, so isTimeToShowOutOfCoinPopup() measures from this moment.
  profile()->setOutOfCoinLastShownTime(static_cast<int>(now()));
  TrackingHelper::getInstance()->track("upsell-popup", "Upsale pop");
}

// Time and interval are looked up per kind, so sharing a big win does not hold back the popup for
// five of a kind.
bool GameScene::isTimeToShowSpecialWinSharePopup(const std::string& kind) {
  return RoundTimers::isTimeToShowSpecialWinSharePopup(
      now(), profile()->getPopupSpecialWinLastShownTime(kind),
      configs()->getDefaultSpecialWinShownNextIntervalInSecond(kind));
}

void GameScene::cashOut() {
  // No automatic or free spin starts while the lobby comes: the free spins left wait for the
  // next visit.
  stopActionByTag(kAutoSpinActionTag);
  stopActionByTag(kFreeSpinActionTag);
  UserData* user = profile();
  // Only 0 becomes 1; other values stay as they are.
  if (user->getExitRoomPopup() == 0) user->setExitRoomPopup(1);
  // The lobby reopens on the page the player came from.
  engine::ValueMap lobbyParameters;
  auto page = parameters_.find("lobbySelection");
  if (page != parameters_.end()) lobbyParameters["lobbySelection"] = page->second;
  // Without a lobby the player stays in this room, with the waiting spins already stopped.
  if (engine::RefPtr<engine::Scene> next = KVScene::makeLobbyScene(lobbyParameters))
    engine::Director::getInstance().replaceScene(next);
  else
    engine::Console::log("room %d: no lobby to return to", roomId_);
}

void GameScene::getFriendListCallback(engine::Ref*) {
  friendCount_ = FacebookHelper::getInstance()->GetInstalledFriendCount();
}

void GameScene::changeUserCoins() { header_->updateCoins(getTotalCoin()); }

void GameScene::changeUserLevel(int level) { header_->updateLevel(level); }

void GameScene::changeUserExp(float percent) { header_->updateExp(percent); }

void GameScene::changeLastWin() { footer_->updateLastWin(lastWin_); }

void GameScene::drawAllBetLines() {
  for (int id = 1; id <= kMaxBetLines; ++id) lines_->drawLine(id);
}

void GameScene::showBetLines() {
  // Shows ids 1 up to the number bet, so a bet on 5 lines shows 1 to 5. Higher ids shown before
  // stay visible until hideAllBetLines() is called.
  for (int id = 1; id <= bet_->getBetLines(); ++id) lines_->showLine(id);
}

// Goes through the call that stops the winning-line animation, so startSpin() also clears the
// lines of the last win with it.
void GameScene::hideAllBetLines() { lines_->stopWinningLineAction(); }
