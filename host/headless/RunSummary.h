#pragma once

#include <string>

// The totals of one headless run, printed at its end. "won" is what spins paid (lines,
// chests, jackpots, bonus-pool boxes); "bonuses" are coins given outside the bets (level-up
// rewards, the room's first-entrance bonus, the newbie bonus), so that
// coinsEnd = coinsStart - totalBet + totalWon + bonuses.
struct RunSummary {
  int spins = 0;
  int freeSpins = 0;
  double totalBet = 0.0;
  double totalWon = 0.0;
  double bonuses = 0.0;
  double coinsStart = 0.0;
  double coinsEnd = 0.0;
  int levelStart = 0;
  int levelEnd = 0;
  int freeSpinsLeft = 0;
  long long queued = 0;  // offline progress records still waiting for the server (-1: unreadable)
  double gameSeconds = 0.0;
  std::string stopped;  // why the run ended before its spins, empty when it did not

  double returnRatio() const { return totalBet > 0.0 ? totalWon / totalBet : 0.0; }
};
