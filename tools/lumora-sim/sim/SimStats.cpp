/*
 * Sorts single wins into histogram buckets and folds one thread's counters into another's. Merging
 * adds counts and sums, keeps the larger of each maximum and carries over a set cut-off flag, so a
 * new field needs its own line in merge or its value is lost there.
 */
#include "tools/lumora-sim/sim/SimStats.h"

#include <algorithm>

int SimStats::bucketOf(double winBets) {
  if (winBets <= 0.0) return 0;
  // Upper bounds are exclusive: a win of exactly 0.5 bets fails bucket 1 and lands in bucket 2,
  // while 1000 or more falls through to the last.
  for (int b = 1; b < kBuckets - 1; ++b)
    if (winBets < kBucketUpper[b]) return b;
  return kBuckets - 1;
}

void SimStats::merge(const SimStats& o) {
  spins += o.spins;
  paidSpins += o.paidSpins;
  freeSpinsPlayed += o.freeSpinsPlayed;
  hits += o.hits;
  totalBet += o.totalBet;
  lineWin += o.lineWin;
  chestWin += o.chestWin;
  jackpotWin += o.jackpotWin;
  bonusPoolWin += o.bonusPoolWin;
  miniGameWin += o.miniGameWin;
  sumBets += o.sumBets;
  sumBets2 += o.sumBets2;
  maxWinBets = std::max(maxWinBets, o.maxWinBets);
  maxWinCoins = std::max(maxWinCoins, o.maxWinCoins);
  treasureChest += o.treasureChest;
  bonusPoolSymbol += o.bonusPoolSymbol;
  bonusPoolCompleted += o.bonusPoolCompleted;
  bonusPoolExpired += o.bonusPoolExpired;
  jackpotTrigger += o.jackpotTrigger;
  jackpotWinCount += o.jackpotWinCount;
  jackpotExpired += o.jackpotExpired;
  miniGame += o.miniGame;
  miniGamePoints += o.miniGamePoints;
  scatter += o.scatter;
  freeSpinsGranted += o.freeSpinsGranted;
  fourOfAKind += o.fourOfAKind;
  fiveOfAKind += o.fiveOfAKind;
  levelUps += o.levelUps;
  roomEntries += o.roomEntries;
  weightFaults += o.weightFaults;
  freeSpinChainCut = freeSpinChainCut || o.freeSpinChainCut;
  finalLevel = std::max(finalLevel, o.finalLevel);
  for (std::size_t i = 0; i < byCase.size(); ++i) {
    byCase[i].spins += o.byCase[i].spins;
    byCase[i].hits += o.byCase[i].hits;
    byCase[i].bet += o.byCase[i].bet;
    byCase[i].win += o.byCase[i].win;
  }
  for (int b = 0; b < kBuckets; ++b) histogram[b] += o.histogram[b];
  // Added zeros let the longer list fit. Summing wins and bets separately weights threads by
  // stake: (50, 100) and (30, 50) give 80 / 150.
  if (checkpoints.size() < o.checkpoints.size()) checkpoints.resize(o.checkpoints.size(), {0.0, 0.0});
  for (std::size_t i = 0; i < o.checkpoints.size(); ++i) {
    checkpoints[i][0] += o.checkpoints[i][0];
    checkpoints[i][1] += o.checkpoints[i][1];
  }
}
