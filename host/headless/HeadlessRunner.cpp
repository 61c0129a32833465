#include "host/headless/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <thread>

#include "Classes/GameResult.h"
#include "Classes/achievement/AchievementHelper.h"
#include "Classes/Line.h"
#include "Classes/layers/FooterFrameLayer.h"
#include "Classes/layers/OverlayLayer.h"
#include "Classes/logic/LineState.h"
#include "Classes/logic/PaylineEvaluator.h"
#include "Classes/logic/SymbolId.h"
#include "Classes/logic/progression/LevelProgression.h"
#include "Classes/logic/round/BetState.h"
#include "Classes/logic/round/Coins.h"
#include "Classes/model/data/UserData.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/GameServerDispatcher.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/minigame/MiniGameResultPopupLayer.h"
#include "Classes/minigame/MiniGameScene.h"
#include "Classes/popups/InGameEventPopupLayer.h"
#include "Classes/scenes/GameScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "host/script/Script.h"
#include "host/script/ScriptRunner.h"
#include "host/services/FrameClock.h"
#include "host/services/GameStart.h"
#include "host/services/PopupPilot.h"
#include "host/services/ScreenshotCamera.h"
#include "host/services/SeededRandomSource.h"
#include "libs/GameUtils/include/GameConfigs.h"

namespace {

UserData* profile() { return UserData::getInstance(); }
engine::RefPtr<GameUtils::GameConfigs> configs() { return GameUtils::GameConfigs::getInstance(true); }

// Coins are held on the hundredth, so sums are kept rounded to it and compared exactly.
void add(double& sum, double amount) { sum = Coins::round(sum + amount); }
bool sameCoins(double a, double b) { return Coins::toHundredths(a) == Coins::toHundredths(b); }

std::string money(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The size of the configuration's coin-step table.
int betStepCount() {
  const engine::ValueVector* steps = configs()->getResourceReader().getArray("betCoins");
  return steps ? static_cast<int>(steps->size()) : 0;
}

}  // namespace

HeadlessRunner::HeadlessRunner(const HeadlessOptions& options, HeadlessReport& report, std::ostream& err)
    : options_(options), report_(report), err_(err) {}

HeadlessRunner::~HeadlessRunner() {
  if (room_) room_->setWindowOverride({});
  AchievementHelper::getInstance()->setRewardListener({});
}

void HeadlessRunner::openLog() {
  if (options_.verbose) return;
  // When the folder cannot be used the services report it; the log stays on stderr.
  if (log_.open(options_.dataDir, "headless.log")) logPath_ = log_.getPath();
}

int HeadlessRunner::start() {
  openLog();
  HostServices::Setup setup;
  setup.dataDir = options_.dataDir;
  setup.contentDir = options_.contentDir.empty() ? std::string(LUMORA_CONTENT_DIR) : options_.contentDir;
  setup.renderer = std::make_shared<engine::NullRenderer>();
  setup.audio = HostServices::Audio::kRecording;
  std::string error;
  if (!services_.start(setup, &error)) {
    err_ << "lumora-headless: " << error << "\n";
    return 2;
  }
  // Game time drives the clock from the moment of launch on, so the room's timers see the
  // seconds that the ticks play.
  FrameClock::freeze();
  if (options_.seed) SeededRandomSource::install(*options_.seed);
  return 0;
}

int HeadlessRunner::checkBetOptions() {
  if (!options_.betStep) return 0;
  const int level = profile()->getUserLevel();
  const int usable = std::min(betStepCount(), level + BetState::kStepsAboveLevel);
  if (*options_.betStep >= usable) {
    err_ << "lumora-headless: --bet-step " << *options_.betStep << " is not open to a player of level " << level
         << "; steps 0 to " << usable - 1 << " are\n";
    return 2;
  }
  return 0;
}

bool HeadlessRunner::enterRoom() {
  UserData* user = profile();
  std::string error;
  if (!GameStart::openFirstScene(&error)) {
    err_ << "lumora-headless: " << error << "\n";
    return false;
  }
  // The way a player takes: the loading scene, the lobby, the room's tile. The run's
  // accounts open in the lobby, once the sign-in may have changed the profile.
  bool opened = false;
  room_ = GameStart::enterRoom(
      kRoomId, [this] { playFrame(); },
      [this, user, &opened](const std::string& line) {
        sceneNotes_.push_back(line);
        if (opened || line.rfind("lobby", 0) != 0) return;
        opened = true;
        summary_.coinsStart = user->getTotalCoin();
        summary_.levelStart = user->getUserLevel();
        entryBonusGrantedBefore_ = user->getIsGrantedBonusFirstEntrance(kRoomId);
        // Before the room opens: free spins left from an earlier run start as it does.
        lastSpinTimes_ = user->getSpinTimes();
        // Achievement rewards are bonuses of the spin whose round completed them; the ones
        // paid before a spin opens (its press, or the room opening) go to the next spin.
        AchievementHelper::getInstance()->setRewardListener([this](const AchievementDefinition&, double coins) {
          if (record_) {
            add(record_->achievementReward, coins);
            add(achievementSinceSeen_, coins);
          } else {
            add(achievementBeforeOpen_, coins);
          }
        });
      },
      &error);
  if (!room_) {
    err_ << "lumora-headless: " << error << "\n";
    return false;
  }
  const bool entryBonusGranted = entryBonusGrantedBefore_;
  // Only looks at the evaluated window; the runner never changes an outcome.
  room_->setWindowOverride([this](ReelWindow& window) {
    window_ = window;
    windowSeen_ = true;
    jackpotArmedAtEvaluation_ = profile()->getRoomJackpotHasTriggered(kRoomId);
  });
  if (!entryBonusGranted && user->getIsGrantedBonusFirstEntrance(kRoomId)) {
    // Reported once the run's start line is out.
    pendingEntryBonus_ = configs()->getBonusFirstEntrance();
    add(summary_.bonuses, pendingEntryBonus_);
  }
  return true;
}

bool HeadlessRunner::tapFooter(const std::string& name) {
  return touch_.tapNode(room_->getFooter()->getButton(name));
}

bool HeadlessRunner::chooseBet() {
  if (options_.lines) {
    for (int i = 0; i < BetState::kMaxLines && room_->getBetLines() != *options_.lines; ++i)
      if (!tapFooter("btnLines")) break;
    if (room_->getBetLines() != *options_.lines) {
      err_ << "lumora-headless: the lines button did not reach " << *options_.lines << " lines\n";
      return false;
    }
  }
  if (options_.betStep) {
    const double wanted = configs()->getBetCoins(*options_.betStep);
    for (int i = 0; i <= betStepCount() && room_->getBetCoins() != wanted; ++i)
      if (!tapFooter("btnCoins")) break;
    if (room_->getBetCoins() != wanted) {
      err_ << "lumora-headless: the coins button did not reach " << money(wanted) << " a line\n";
      return false;
    }
  }
  return true;
}

void HeadlessRunner::playFrame() {
  clock_.frame(kFrameSeconds);
  gameTime_ = clock_.getGameSeconds();
}

void HeadlessRunner::frame() {
  playFrame();
  followMiniGame();
  detectSpinStart();
  watchPopups(kFrameSeconds);
  if (record_) seeOpenSpin();
}

void HeadlessRunner::seeOpenSpin() {
  lastSeen_ = sampleState();
  achievementSinceSeen_ = 0.0;
}

HeadlessRunner::RoundState HeadlessRunner::sampleState() const {
  UserData* user = profile();
  RoundState s;
  s.coins = user->getTotalCoin();
  s.level = user->getUserLevel();
  s.exp = user->getExp();
  s.expPercent = user->getExpPercentage();
  s.freeSpinsLeft = room_->getFreeSpinLeft();
  s.bonusPoolCount = user->getRoomBonusPoolCount(kRoomId);
  s.jackpotArmed = user->getRoomJackpotHasTriggered(kRoomId);
  s.jackpotStart = user->getRoomJackpotStartTime(kRoomId);
  return s;
}

bool HeadlessRunner::nextSpinPending() const {
  return room_->getActionByTag(GameScene::kAutoSpinActionTag) != nullptr ||
         room_->getActionByTag(GameScene::kFreeSpinActionTag) != nullptr;
}

// The round is over: reels stopped, no popup, and either the buttons are back or the next
// automatic or free spin is on its way.
void HeadlessRunner::followMiniGame() {
  engine::Scene* running = engine::Director::getInstance().getRunningScene();
  if (auto* mini = dynamic_cast<MiniGameScene*>(running)) {
    if (!resultBeforeMiniGame_ && room_ && room_->getGameResult()) {
      resultBeforeMiniGame_ = room_->getGameResult();
      lineWonBeforeMiniGame_ = room_->getlastWin();
    }
    // The player picks the first item each time it is asked (which one does not change
    // what it shows).
    if (mini->isAcceptingPicks())
      for (int item = 0; item < mini->getPlay().itemCount(); ++item)
        if (mini->getPlay().canPick(item) && touch_.tapNode(mini->getItem(item))) break;
    lastProgress_ = gameTime_;
    return;
  }
  auto* back = dynamic_cast<GameScene*>(running);
  if (!back || back == room_.get()) return;
  // The mini-game opened the room again: this is the room now.
  if (room_) room_->setWindowOverride({});
  room_ = back;
  room_->setWindowOverride([this](ReelWindow& window) {
    window_ = window;
    windowSeen_ = true;
    jackpotArmedAtEvaluation_ = profile()->getRoomJackpotHasTriggered(kRoomId);
  });
}

bool HeadlessRunner::settled() const {
  if (engine::Director::getInstance().getRunningScene() != room_.get()) return false;
  if (room_->getIsSpinning() || OverlayLayer::getPopupCount() > 0) return false;
  if (nextSpinPending()) return true;
  engine::MenuItemImage* spin = room_->getFooter()->getButton("btnSpin");
  return spin && spin->isEnabled();
}

bool HeadlessRunner::press() {
  UserData* user = profile();
  const bool newbie = user->getHasNewbieBonus();
  if (options_.autoSpin) {
    tapFooter("btnSpinAuto");
  } else if (options_.betMax) {
    tapFooter("btnBetMax");
  } else {
    tapFooter("btnSpin");
  }
  const bool spun = detectSpinStart();
  if (newbie && !user->getHasNewbieBonus()) {
    const double amount = configs()->getDefaultBonusCoinNewbie();
    add(summary_.bonuses, amount);
    report_.note("bonus", "not enough coins for the bet: newbie bonus", amount);
  }
  watchPopups(0.0f);
  return spun;
}

bool HeadlessRunner::detectSpinStart() {
  const int spins = profile()->getSpinTimes();
  if (spins == lastSpinTimes_) return false;
  lastSpinTimes_ = spins;
  // The round before ended in the very call that started this spin (a free spin starts as
  // the last popup closes): it is reported as it was just before.
  if (record_) {
    // Rewards paid after that state was taken came with this spin's start (a spin-count
    // achievement): they are this spin's, not in the coins the round before is closed with.
    add(record_->achievementReward, -achievementSinceSeen_);
    add(achievementBeforeOpen_, achievementSinceSeen_);
    closeRecord(lastSeen_);
  }
  openRecord();
  return true;
}

void HeadlessRunner::openRecord() {
  UserData* user = profile();
  SpinRecord r;
  r.number = ++started_;
  r.free = room_->isFreeSpinMode();
  r.automatic = room_->isAutoSpinMode();
  r.lines = room_->getBetLines();
  r.coinsPerLine = room_->getBetCoins();
  r.bet = r.free ? 0.0 : room_->getBetCoinTotal();
  r.achievementReward = achievementBeforeOpen_;
  coinsAtOpen_ = Coins::round(user->getTotalCoin() - achievementBeforeOpen_);
  achievementBeforeOpen_ = 0.0;
  levelAtOpen_ = user->getUserLevel();
  freeLeftAtOpen_ = room_->getFreeSpinLeft();
  jackpotStartAtOpen_ = user->getRoomJackpotStartTime(kRoomId);
  windowSeen_ = false;
  seeOpenSpin();
  summary_.spins += 1;
  add(summary_.totalBet, r.bet);
  if (r.free) summary_.freeSpins += 1;
  record_ = std::move(r);
  lastProgress_ = gameTime_;
  // The last automatic spin asked for: the stop button, so no further one starts.
  if (options_.autoSpin && started_ >= options_.spins && room_->isAutoSpinMode()) tapFooter("btnSpinAutoStop");
}

void HeadlessRunner::closeRecord(const RoundState& end) {
  SpinRecord r = std::move(*record_);
  record_.reset();
  const engine::RefPtr<GameResult> before = std::move(resultBeforeMiniGame_);
  resultBeforeMiniGame_ = nullptr;
  GameResult* result = before ? before.get() : room_->getGameResult();

  r.hasWindow = windowSeen_;
  if (windowSeen_) r.window = window_;
  r.lineWon = before ? lineWonBeforeMiniGame_ : room_->getlastWin();
  if (result && windowSeen_) {
    // Each listed line once, evaluated alone on the window the room evaluated, for what it
    // paid of the room's line win.
    std::set<int> listed;
    for (const engine::RefPtr<Line>& line : result->getLineObject()) {
      if (!line || !listed.insert(line->getLineId()).second) continue;
      LineState state;
      state.lineId = line->getLineId();
      LineState* lines[] = {&state};
      SpinOutcome alone;
      PaylineEvaluator::evaluate(lines, 1, window_, configs()->getPayTable(), jackpotArmedAtEvaluation_, alone);
      if (alone.payout <= 0.0f) continue;
      SpinRecord::LineWin win;
      win.line = state.lineId;
      for (int id : state.wonPos) {
        if (id == SymbolId::None) continue;
        ++win.count;
        if (win.symbol == 0 || (!SymbolId::isRegular(win.symbol) && SymbolId::isRegular(id))) win.symbol = id;
      }
      win.won = Coins::round(static_cast<double>(alone.payout) * r.coinsPerLine);
      r.lineWins.push_back(win);
    }
  }
  if (result) {
    r.treasureChest = result->getHasTreasureChest();
    r.bonusPool = result->getHasBonusPool();
    r.fourOfAKind = result->getHasFourInRow();
    r.fiveOfAKind = result->getHasFiveInRow();
    r.miniGame = result->getHasBonusMiniGame();
    r.scatter = result->getHasScatter();
  }
  // A new start time: triggered in this spin (also when a jackpot that ran out while the reels
  // turned was triggered again).
  r.jackpotTriggered = end.jackpotArmed && end.jackpotStart != jackpotStartAtOpen_;
  r.bonusPoolCount = end.bonusPoolCount;
  for (const std::string& p : r.popups)
    if (p == "bigWin") r.bigWin = true;
  r.freeSpinsLeft = end.freeSpinsLeft;
  r.freeSpinsWon = std::max(0, r.freeSpinsLeft - freeLeftAtOpen_);

  r.levelsGained = end.level - levelAtOpen_;
  for (int l = levelAtOpen_ + 1; l <= end.level; ++l) add(r.levelReward, LevelProgression::reward(l));
  r.coins = end.coins;
  r.level = end.level;
  r.exp = end.exp;
  r.expPercent = end.expPercent;

  const double expected = Coins::round(coinsAtOpen_ + r.paid() + r.levelReward + r.achievementReward);
  if (!sameCoins(r.coins, expected)) {
    r.unaccounted = r.coins - expected;
    unaccounted_ = true;
  }
  add(summary_.totalWon, r.paid());
  add(summary_.bonuses, r.levelReward);
  add(summary_.bonuses, r.achievementReward);
  lastProgress_ = gameTime_;
  report_.spin(r);
  // The recording back end keeps every sound asked for; a long run needs none of them.
  if (engine::RecordingAudioBackend* sounds = engine::AudioEngine::getInstance()->getRecording()) sounds->clear();
}

void HeadlessRunner::credit(double SpinRecord::*field, const std::string& what, double amount) {
  if (amount == 0.0) return;
  if (record_) {
    (*record_).*field += amount;
    return;
  }
  // Paid outside a spin (a pool completed before the room was left, paid on return).
  add(summary_.totalWon, amount);
  report_.note("win", what, amount);
}

void HeadlessRunner::popupShown(OverlayLayer* popup) {
  const std::string name = PopupPilot::describe(popup);
  if (record_)
    record_->popups.push_back(name);
  else
    report_.note("popup", "popup: " + name);
  if (auto* e = dynamic_cast<InGameEventPopupLayer*>(popup)) {
    if (e->getPopupId() == InGameEventPopupLayer::TreasureChest)
      credit(&SpinRecord::chest, "treasure chest", e->getTreasureChestPrize());
    else if (e->getPopupId() == InGameEventPopupLayer::JackpotWon)
      credit(&SpinRecord::jackpotWon, "jackpot", e->getJackpotAmount());
  }
  if (auto* m = dynamic_cast<MiniGameResultPopupLayer*>(popup)) credit(&SpinRecord::miniGameWon, "mini-game", m->getTotal());
}

void HeadlessRunner::watchPopups(float dt) {
  OverlayLayer* front = OverlayLayer::getFrontPopup();
  if (front != popup_.get()) {
    // Held until the next one shows, so a new popup can never share the old one's address.
    popup_ = front;
    popupAge_ = 0.0f;
    sinceTap_ = 0.0f;
    tapped_ = false;
    lastProgress_ = gameTime_;
    if (front) popupShown(front);
  }
  if (!front) return;
  popupAge_ += dt;
  if (popupAge_ < kReadSeconds) return;
  if (tapped_) {
    sinceTap_ += dt;
    if (sinceTap_ < kRetapSeconds) return;
  }
  auto* pool = dynamic_cast<InGameEventPopupLayer*>(front);
  if (pool && pool->getPopupId() != InGameEventPopupLayer::BonusPoolCompleted) pool = nullptr;
  const bool picking = pool && !pool->hasPickedBox();
  const int box = 1 + (started_ % 5);
  engine::Node* button = PopupPilot::buttonToTap(front, box);
  if (!button) return;
  engine::RefPtr<OverlayLayer> keep(front);  // a tap may close and release it
  if (record_) seeOpenSpin();  // the tap may end the round and start the next spin
  tapped_ = touch_.tapNode(button);
  sinceTap_ = 0.0f;
  if (picking && pool->hasPickedBox()) credit(&SpinRecord::bonusPoolWon, "bonus pool box", pool->getBoxPrize());
  detectSpinStart();
}

void HeadlessRunner::sendQueuedRecords() {
  // The dispatcher sends one record a frame while the server answers; a record without an
  // answer ends the wait (it stays queued for the next run). The wait is for the network,
  // bounded, and only when records are waiting.
  UserDataQueue* queue = UserDataQueue::getInstance();
  GameServerDispatcher* dispatcher = GameServerDispatcher::getInstance();
  // A launch that opened the lobby without a connection sends nothing in this run.
  if (!dispatcher->getDispatchUserDataQueue()) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (queue->count() > 0 && std::chrono::steady_clock::now() < deadline) {
    engine::Director::getInstance().tick(0.0f);
    if (dispatcher->getUserDataRetryWait() > 0.0f) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

int HeadlessRunner::runScript() {
  std::string error;
  const std::optional<Script> script = Script::load(options_.script, &error);
  if (!script) {
    err_ << "lumora-headless: " << error << "\n";
    return 2;
  }
  if (const int code = start()) return code;
  std::ostream& out = report_.stream();
  out << "lumora-headless: script " << script->getName() << ", data " << services_.getDataDir() << ", server "
      << GameServerHelper::getServerUrl() << "\n";
  if (!logPath_.empty()) out << "lumora-headless: the game's log is " << logPath_ << "\n";
  if (!GameStart::openFirstScene(&error)) {
    err_ << "lumora-headless: " << error << "\n";
    return 1;
  }
  ScreenshotCamera camera;
  ScriptRunner::Host host;
  host.frame = [this](float seconds) {
    clock_.frame(seconds);
    return true;
  };
  host.screenshot = [&camera](const std::string& path, std::string* why) { return camera.shoot(path, why); };
  ScriptRunner runner(host, out, err_);
  runner.setScreenshotDir(options_.shotsDir);
  const ScriptRunner::Result result = runner.run(*script);
  sendQueuedRecords();
  services_.stop();
  return result == ScriptRunner::kPassed ? 0 : 1;
}

int HeadlessRunner::run() {
  if (!options_.script.empty()) return runScript();
  if (const int code = start()) return code;
  UserData* user = profile();
  if (const int code = checkBetOptions()) return code;
  if (!enterRoom()) return 1;
  report_.start(kRoomId, options_.spins, services_.getDataDir(), GameServerHelper::getServerUrl(),
                summary_.coinsStart, summary_.levelStart, logPath_);
  for (const std::string& line : sceneNotes_) report_.note("scene", line);
  if (pendingEntryBonus_ != 0.0) report_.note("bonus", "first visit to the room: entrance bonus", pendingEntryBonus_);
  // Free spins left from an earlier run start at once.
  detectSpinStart();
  watchPopups(0.0f);

  int failedPresses = 0;
  while (true) {
    if (record_ && settled()) closeRecord(sampleState());
    if (!record_ && settled()) {
      if (started_ >= options_.spins) break;
      if (!nextSpinPending()) {
        if (!betChosen_) {
          if (!chooseBet()) return 1;
          betChosen_ = true;
        }
        if (press()) {
          failedPresses = 0;
        } else if (++failedPresses >= kMaxFailedPresses) {
          summary_.stopped = "out of coins (" + money(user->getTotalCoin()) + " left, the bet is " +
                             money(room_->getBetCoinTotal()) + ")";
          report_.note("stopped", "the room does not spin any more: " + summary_.stopped);
          break;
        }
      }
    }
    frame();
    if (gameTime_ - lastProgress_ > kStuckSeconds) {
      err_ << "lumora-headless: the room made no progress for " << kStuckSeconds << " s of game time";
      if (OverlayLayer* popup = OverlayLayer::getFrontPopup())
        err_ << " (popup " << PopupPilot::describe(popup) << " is waiting)";
      err_ << "\n";
      return 1;
    }
  }

  summary_.freeSpinsLeft = room_->getFreeSpinLeft();
  // The player leaves the room the way they came; a lobby built again may pay an achievement
  // (a room its level opened), which counts with the run's bonuses.
  std::string error;
  GameScene* room = room_.get();
  room_->setWindowOverride({});
  if (!GameStart::returnToLobby(
          room, [this] { playFrame(); }, [this](const std::string& line) { report_.note("scene", line); }, &error)) {
    err_ << "lumora-headless: " << error << "\n";
    return 1;
  }
  if (achievementBeforeOpen_ != 0.0) {
    add(summary_.bonuses, achievementBeforeOpen_);
    report_.note("bonus", "achievements", achievementBeforeOpen_);
    achievementBeforeOpen_ = 0.0;
  }
  summary_.coinsEnd = user->getTotalCoin();
  summary_.levelEnd = user->getUserLevel();
  summary_.gameSeconds = gameTime_;
  sendQueuedRecords();
  summary_.queued = UserDataQueue::getInstance()->count();
  report_.summary(summary_);

  const double expected =
      Coins::round(Coins::round(summary_.coinsStart - summary_.totalBet) + Coins::round(summary_.totalWon + summary_.bonuses));
  if (!sameCoins(summary_.coinsEnd, expected)) {
    err_ << "lumora-headless: the coins do not add up: " << money(summary_.coinsEnd) << " at the end, "
         << money(expected) << " from the bets and what was paid\n";
    return 1;
  }
  if (unaccounted_) {
    err_ << "lumora-headless: some spins changed the coins by more than they paid (see UNACCOUNTED)\n";
    return 1;
  }
  services_.stop();
  return 0;
}
