#pragma once

#include <array>
#include <cstdint>

#include "Classes/logic/SpinOutcome.h"
#include "Classes/logic/generation/ReelGenerator.h"
#include "Classes/logic/generation/SeededSource.h"
#include "tools/lumora-sim/sim/SimConfig.h"
#include "tools/lumora-sim/sim/SimStats.h"

// One simulated player in one room: the game's reel generation and payline evaluation
// plus the round's bookkeeping that feeds them back (spin counters, boosted spins,
// experience and levels, free spins, the jackpot and bonus-pool states with their timers,
// the chest, jackpot, bonus-pool box and mini-game prizes, the room entered again after a
// mini-game). Coins stay at the starting balance, so the win-chance bend is that of a
// player holding that balance, unless the setup spends them: then bets leave and wins,
// level-up rewards and bonuses join the balance as in the room (the journey's player).
//
// Created by the simulator, one per thread, with its own random stream.
class SimPlayer {
 public:
  struct Setup {
    GenerationState start;   // inRoomScene is ignored: entry runs without, spins with
    float coins = 0.0f;      // balance before each bet
    int experience = 0;
    double coinsPerLine = 1.0;
    bool betMax = false;     // each paid spin bets the level's largest step per line
    double secondsPerSpin = 5.0;
    bool spendCoins = false;  // the balance moves with bets, wins and level-up rewards
  };

  SimPlayer(const SimConfig& config, const Setup& setup, std::uint64_t seed, std::uint64_t stream);

  // Plays until `paidSpins` paid spins are done (and the free spins they grant); a
  // free-spin chain still running at the end is finished.
  void play(std::uint64_t paidSpins);
  // One spin: free when free spins are left. The unit the benchmarks time.
  void spinOnce();

  const SimStats& stats() const { return stats_; }
  const GenerationState& state() const { return generator_.state(); }

  // The journey's handles: the balance, free spins left, the bet, and a move to another
  // room (its configuration: mini-game and reels) entered like a new room scene.
  double coins() const { return coins_; }
  void addCoins(double amount) { coins_ += amount; }
  bool hasFreeSpins() const { return freeSpinsLeft_ > 0; }
  double totalBet() const { return totalBet_; }
  void setCoinsPerLine(double coinsPerLine);
  void moveTo(const SimConfig& room);

 private:
  void enterRoom();
  void levelUps();
  void reenterRoom();
  // Collects the spin's bonus-pool symbol; answers the box prize when it fills the pool.
  double collectBonusPool(const SpinOutcome& result);
  void checkTimers();

  const SimConfig* config_;
  Setup setup_;
  SeededSource source_;
  ReelGenerator generator_;
  SpinOutcome result_;
  SimStats stats_;

  double coins_;
  double coinsPerLine_;
  double totalBet_;
  double experience_;
  int freeSpinsLeft_ = 0;
  double now_ = 0.0;
  double jackpotSeed_ = 0.0;
  double jackpotAmount_ = 0.0;
  double jackpotStart_ = 0.0;
  double poolStart_ = 0.0;
};
