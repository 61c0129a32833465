#pragma once

#include <cstdint>

// The prize formulas of a spin round: treasure chest, bonus-pool box, jackpot seed and
// add-up, scatter free spins and the big-win threshold. The random numbers
// are passed in (the caller draws them from the game's sources), so the rules are exact and
// testable. Pure, no engine; any thread.
class RoundPrizes {
 public:
  static constexpr double kJackpotSeedMinimum = 5000.0;
  static constexpr double kBigWinFactor = 5.0;

  // 2, 3, 4 or 5 times the total bet: (rand & 3) + 2.
  static double treasureChest(double totalBet, std::uint32_t rand32);
  // (maxStep × 30) × ((rand48 % 4) + 3), times (percentage × room level + 1) above level 0.
  // `maxStep` is the integer part of the player's largest coin step.
  static double bonusPoolBox(int maxStep, long rand48, int roomLevel, double percentagePerLevel);
  // coins × ((rand % 6) + 3), at least 5000.
  static double jackpotSeed(double coins, std::uint32_t rand32);
  // total bet × (rand % 10) / 10, kept within 0.4 and 0.7.
  static double jackpotAddUp(double totalBet, std::uint32_t rand32);
  // Scatter free spins plus room level × extra spins above level 0.
  static int scatterFreeSpins(int granted, int roomLevel, int extraPerLevel);
  static bool isBigWin(double lastWin, double totalBet) {
    return totalBet > 0.0 && lastWin >= kBigWinFactor * totalBet;
  }
};
