#pragma once

#include <array>
#include <cstdint>
#include <vector>

// What one simulator thread counted; threads' stats are merged in thread order, so a run
// adds up the same way every time. Plain data, owned by one thread until merged.
struct SimStats {
  struct CaseStats {
    std::uint64_t spins = 0;
    std::uint64_t hits = 0;
    double bet = 0.0;
    double win = 0.0;
  };
  // Win of one spin in bets: 0, then (0, 0.5), [0.5, 1), [1, 2), [2, 5), [5, 10),
  // [10, 20), [20, 50), [50, 100), [100, 250), [250, 1000), 1000 and more.
  static constexpr int kBuckets = 12;
  static constexpr std::array<double, kBuckets - 1> kBucketUpper = {0.0, 0.5, 1, 2, 5, 10, 20, 50, 100, 250, 1000};
  static constexpr int kCheckpoints = 100;

  std::uint64_t spins = 0;  // paid and free
  std::uint64_t paidSpins = 0;
  std::uint64_t freeSpinsPlayed = 0;
  std::uint64_t hits = 0;  // spins that paid anything
  double totalBet = 0.0;   // coins bet on paid spins
  double lineWin = 0.0;
  double chestWin = 0.0;
  double jackpotWin = 0.0;
  double bonusPoolWin = 0.0;  // box prizes of completed pools
  double miniGameWin = 0.0;   // mini-game points times coins per line
  double sumBets = 0.0;    // sum over spins of the win in bets
  double sumBets2 = 0.0;
  double maxWinBets = 0.0;
  double maxWinCoins = 0.0;

  std::uint64_t treasureChest = 0;
  std::uint64_t bonusPoolSymbol = 0;
  std::uint64_t bonusPoolCompleted = 0;
  std::uint64_t bonusPoolExpired = 0;
  std::uint64_t jackpotTrigger = 0;
  std::uint64_t jackpotWinCount = 0;
  std::uint64_t jackpotExpired = 0;
  std::uint64_t miniGame = 0;
  std::uint64_t miniGamePoints = 0;
  std::uint64_t scatter = 0;
  std::uint64_t freeSpinsGranted = 0;
  std::uint64_t fourOfAKind = 0;
  std::uint64_t fiveOfAKind = 0;
  std::uint64_t levelUps = 0;
  std::uint64_t roomEntries = 0;  // returns from the mini-game
  std::uint64_t weightFaults = 0;
  bool freeSpinChainCut = false;  // free spins kept granting more; the run was cut off
  int finalLevel = 0;

  std::array<CaseStats, 15> byCase{};  // index = case + 1 (case -1 first)
  std::array<std::uint64_t, kBuckets> histogram{};
  // Cumulative (win, bet) after each hundredth of the thread's paid spins.
  std::vector<std::array<double, 2>> checkpoints;

  double totalWin() const { return lineWin + chestWin + jackpotWin + bonusPoolWin + miniGameWin; }
  static int bucketOf(double winBets);
  void merge(const SimStats& other);
};
