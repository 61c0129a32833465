#include "tools/lumora-sim/sim/SimPlayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/logic/PaylineEvaluator.h"
#include "Classes/logic/SymbolId.h"
#include "Classes/logic/minigame/MiniGamePayout.h"
#include "Classes/logic/progression/LevelProgression.h"
#include "Classes/logic/round/Coins.h"
#include "Classes/logic/round/RoundPrizes.h"
#include "Classes/logic/round/RoundTimers.h"

namespace {
std::int64_t wholeSeconds(double t) { return static_cast<std::int64_t>(std::floor(t)); }
}  // namespace

SimPlayer::SimPlayer(const SimConfig& config, const Setup& setup, std::uint64_t seed,
                     std::uint64_t stream)
    : config_(&config),
      setup_(setup),
      source_(seed, stream),
      generator_(config.reels, source_),
      coins_(setup.coins),
      coinsPerLine_(setup.coinsPerLine),
      totalBet_(setup.coinsPerLine * setup.start.betLines),
      experience_(setup.experience) {
  generator_.state() = setup.start;
  enterRoom();
}

void SimPlayer::enterRoom() {
  // The reel frame generates once at room entry, without fixed results; that already
  // starts a bought boost.
  GenerationState& s = generator_.state();
  s.inRoomScene = false;
  s.totalCoin = static_cast<float>(coins_);
  generator_.initSymbolGeneration();
  if (generator_.outcome().weightFault) ++stats_.weightFaults;
  s.inRoomScene = true;
  // The room scene's jackpot seed, drawn at entry.
  jackpotSeed_ = RoundPrizes::jackpotSeed(coins_, source_.draw());
}

void SimPlayer::checkTimers() {
  GenerationState& s = generator_.state();
  if (s.jackpotTriggered && RoundTimers::isJackpotExpired(wholeSeconds(now_), wholeSeconds(jackpotStart_))) {
    s.jackpotTriggered = false;
    jackpotAmount_ = 0.0;
    ++stats_.jackpotExpired;
  }
  if (s.bonusPoolTriggered() && now_ - poolStart_ >= config_->bonusTime) {
    s.bonusPoolCollected.fill(false);
    ++stats_.bonusPoolExpired;
  }
}

void SimPlayer::levelUps() {
  GenerationState& s = generator_.state();
  while (s.userLevel < config_->defaultUserLevelMax && experience_ >= config_->levelExp(s.userLevel + 1)) {
    ++s.userLevel;
    ++stats_.levelUps;
    if (setup_.spendCoins) coins_ += LevelProgression::reward(s.userLevel);
  }
}

void SimPlayer::reenterRoom() {
  // The mini-game replaced the room scene; the room comes back as a new scene with a new
  // reel frame, whose last case starts at -1 and whose previous spin has not won.
  GenerationState& s = generator_.state();
  s.lastCase = -1;
  s.previousSpinWon = false;
  enterRoom();
  ++stats_.roomEntries;
}

double SimPlayer::collectBonusPool(const SpinOutcome& result) {
  GenerationState& s = generator_.state();
  const bool first = !s.bonusPoolTriggered();
  // The first pool cell met (rows from the bottom, reels from the left) is collected.
  for (int row = 0; row < kWindowRows; ++row)
    for (int reel = 0; reel < kWindowReels; ++reel) {
      const int id = result.bonusPool[row][reel];
      if (!SymbolId::isBonusPool(id)) continue;
      s.bonusPoolCollected[id - SymbolId::BonusPoolFirst] = true;
      if (first) poolStart_ = now_;
      bool all = true;
      for (bool c : s.bonusPoolCollected) all = all && c;
      if (!all) return 0.0;
      // The first box tapped pays from the largest coin step of the player's level; the
      // simulated room is at level 0, so no upgrade extra.
      ++stats_.bonusPoolCompleted;
      s.bonusPoolCollected.fill(false);
      const auto maxStep = static_cast<int>(config_->maxBetCoinsByUserLevel(s.userLevel));
      return RoundPrizes::bonusPoolBox(maxStep, static_cast<long>(source_.draw() >> 1), 0, 0.0f);
    }
  return 0.0;
}

void SimPlayer::spinOnce() {
  GenerationState& s = generator_.state();
  const bool free = freeSpinsLeft_ > 0;
  if (setup_.betMax && !free) {
    // Bet max: the largest coin step of the player's level on every line; free spins keep
    // the bet that won them.
    const double step = config_->maxBetCoinsByUserLevel(s.userLevel);
    coinsPerLine_ = step > 0.0 ? step : setup_.coinsPerLine;
    totalBet_ = coinsPerLine_ * s.betLines;
  }
  now_ += setup_.secondsPerSpin;
  checkTimers();

  // The spin round: counters, bet, experience, then the reels.
  ++s.spinTimes;
  ++s.launchGameSpinTimes;
  s.totalCoin = free ? static_cast<float>(coins_) : static_cast<float>(coins_ - totalBet_);
  if (setup_.spendCoins && !free) coins_ -= totalBet_;
  s.betCoinTotal = static_cast<float>(totalBet_);
  experience_ += totalBet_;
  const GenerationOutcome& o = generator_.generateOutcome();
  if (o.weightFault) ++stats_.weightFaults;

  // The reels stopped.
  if (s.jackpotTriggered) jackpotAmount_ += RoundPrizes::jackpotAddUp(static_cast<float>(totalBet_), source_.draw());
  levelUps();
  PaylineEvaluator::evaluateTotals(s.betLines, o.rowMajor(), config_->payTable, s.jackpotTriggered, result_);
  const SpinOutcome& r = result_;

  const double lineWin = static_cast<double>(r.payout) * coinsPerLine_;
  double chestWin = 0.0, jackpotWin = 0.0, poolWin = 0.0, miniGameWin = 0.0;
  if (r.hasWinningLine()) {
    if (r.hasJackpotTrigger && !s.jackpotTriggered) {
      s.jackpotTriggered = true;
      jackpotStart_ = now_;
      jackpotAmount_ = jackpotSeed_;
      ++stats_.jackpotTrigger;
    } else if (r.hasJackpotWin && s.jackpotTriggered) {
      jackpotWin = jackpotAmount_;
      s.jackpotTriggered = false;
      jackpotAmount_ = 0.0;
      ++stats_.jackpotWinCount;
    }
  }
  if (r.hasBonusMiniGame) {
    // The scene seeds its generator when it opens (with the time); here a draw stands in
    // for it. Points are paid at the coins per line handed to the mini-game.
    ++stats_.miniGame;
    const int points = config_->miniGame.play(static_cast<long>(source_.draw()));
    stats_.miniGamePoints += static_cast<std::uint64_t>(points > 0 ? points : 0);
    miniGameWin = MiniGamePayout::compute(points, MiniGamePayout::handOverHundredths(coinsPerLine_), 0, 0).total;
  }
  if (r.hasFiveInRow) ++stats_.fiveOfAKind;
  if (r.hasFourInRow) ++stats_.fourOfAKind;
  if (r.hasTreasureChest) {
    chestWin = RoundPrizes::treasureChest(static_cast<float>(totalBet_), source_.draw());
    ++stats_.treasureChest;
  }
  if (r.hasBonusPool) {
    ++stats_.bonusPoolSymbol;
    poolWin = collectBonusPool(r);
  }
  if (r.hasScatter) {
    ++stats_.scatter;
    // The simulated room is at level 0: no upgrade extra spins.
    const int granted = std::max(0, RoundPrizes::scatterFreeSpins(r.freeSpins, 0, 0));
    stats_.freeSpinsGranted += static_cast<std::uint64_t>(granted);
    freeSpinsLeft_ += granted;
  }
  if (s.higherWinChanceSpinRemain > 0) --s.higherWinChanceSpinRemain;
  s.previousSpinWon = r.hasWinningLine() || !r.hasNoSpecialWin;
  if (s.launchGameSpinTimes > 29) s.launchGameSpinTimes = 0;
  if (free) --freeSpinsLeft_;

  // Books.
  const double win = lineWin + chestWin + jackpotWin + poolWin + miniGameWin;
  if (setup_.spendCoins) coins_ += win;
  const double winBets = totalBet_ > 0.0 ? win / totalBet_ : 0.0;
  ++stats_.spins;
  if (free) {
    ++stats_.freeSpinsPlayed;
  } else {
    ++stats_.paidSpins;
    stats_.totalBet += totalBet_;
  }
  stats_.lineWin += lineWin;
  stats_.chestWin += chestWin;
  stats_.jackpotWin += jackpotWin;
  stats_.bonusPoolWin += poolWin;
  stats_.miniGameWin += miniGameWin;
  stats_.sumBets += winBets;
  stats_.sumBets2 += winBets * winBets;
  if (win > 0.0) ++stats_.hits;
  stats_.maxWinBets = std::max(stats_.maxWinBets, winBets);
  stats_.maxWinCoins = std::max(stats_.maxWinCoins, win);
  ++stats_.histogram[SimStats::bucketOf(winBets)];
  SimStats::CaseStats& c = stats_.byCase[static_cast<std::size_t>(o.winCase + 1)];
  ++c.spins;
  if (win > 0.0) ++c.hits;
  if (!free) c.bet += totalBet_;
  c.win += win;

  if (r.hasBonusMiniGame && config_->miniGame.opensGame()) reenterRoom();
}

void SimPlayer::setCoinsPerLine(double coinsPerLine) {
  coinsPerLine_ = coinsPerLine;
  totalBet_ = coinsPerLine_ * generator_.state().betLines;
}

void SimPlayer::moveTo(const SimConfig& room) {
  // Every room draws from the configuration's one symbol table, so the generator keeps
  // its settings; the room brings its own mini-game.
  config_ = &room;
  reenterRoom();
}

void SimPlayer::play(std::uint64_t paidSpins) {
  stats_.checkpoints.clear();
  stats_.checkpoints.reserve(SimStats::kCheckpoints);
  int k = 1;
  auto target = [&](int kk) { return (static_cast<std::uint64_t>(kk) * paidSpins + SimStats::kCheckpoints - 1) / SimStats::kCheckpoints; };
  auto record = [&] {
    while (k <= SimStats::kCheckpoints && stats_.paidSpins >= target(k)) {
      stats_.checkpoints.push_back({stats_.totalWin(), stats_.totalBet});
      ++k;
    }
  };
  record();
  // A configuration whose free spins keep granting more would never end; such a chain
  // is cut off far beyond any sane run.
  const std::uint64_t spinLimit = paidSpins * 1000 + 1000000;
  while ((stats_.paidSpins < paidSpins || freeSpinsLeft_ > 0) && stats_.spins < spinLimit) {
    spinOnce();
    if (stats_.weightFaults > 0) break;
    record();
  }
  stats_.freeSpinChainCut = freeSpinsLeft_ > 0 && stats_.spins >= spinLimit;
  while (static_cast<int>(stats_.checkpoints.size()) < SimStats::kCheckpoints)
    stats_.checkpoints.push_back({stats_.totalWin(), stats_.totalBet});
  stats_.finalLevel = generator_.state().userLevel;
}
