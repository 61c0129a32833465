/*
 * Turns a raw random number and the bet or level into a prize; the functions share no state and
 * are independent of each other.
 */
#include "Classes/logic/round/RoundPrizes.h"

#include <algorithm>

double RoundPrizes::treasureChest(double totalBet, std::uint32_t rand32) {
  return totalBet * static_cast<double>((rand32 & 3u) + 2u);
}

double RoundPrizes::bonusPoolBox(int maxStep, long rand48, int roomLevel, double percentagePerLevel) {
  // lrand48 never answers a negative number; a replaced source might.
  const long pick = rand48 < 0 ? -rand48 : rand48;
  // A largest step of 10 and a pick of 6 give 300 × 5 = 1500; room level 2 at 0.1 raises it to
  // 1800.
  double prize = static_cast<double>(maxStep * 30) * static_cast<double>((pick % 4) + 3);
  if (roomLevel > 0) prize *= percentagePerLevel * static_cast<double>(roomLevel) + 1.0;
  return prize;
}

double RoundPrizes::jackpotSeed(double coins, std::uint32_t rand32) {
  return std::max(kJackpotSeedMinimum, coins * static_cast<double>((rand32 % 6u) + 3u));
}

double RoundPrizes::jackpotAddUp(double totalBet, std::uint32_t rand32) {
  // Remainders 0 to 4 all give 0.4 and 7 to 9 give 0.7, so the two ends come up more often than
  // 0.5 and 0.6.
  const double f = std::clamp(static_cast<double>(rand32 % 10u) / 10.0, 0.4, 0.7);
  return totalBet * f;
}

int RoundPrizes::scatterFreeSpins(int granted, int roomLevel, int extraPerLevel) {
  return granted + (roomLevel > 0 ? roomLevel * extraPerLevel : 0);
}
