#include "Classes/logic/round/RoundPrizes.h"

#include <algorithm>

float RoundPrizes::treasureChest(float totalBet, std::uint32_t rand32) {
  return totalBet * static_cast<float>((rand32 & 3u) + 2u);
}

float RoundPrizes::bonusPoolBox(int maxStep, long rand48, int roomLevel, float percentagePerLevel) {
  // lrand48 never answers a negative number; a replaced source might.
  const long pick = rand48 < 0 ? -rand48 : rand48;
  float prize = static_cast<float>(maxStep * 30) * static_cast<float>((pick % 4) + 3);
  if (roomLevel > 0) prize *= percentagePerLevel * static_cast<float>(roomLevel) + 1.0f;
  return prize;
}

float RoundPrizes::jackpotSeed(float coins, std::uint32_t rand32) {
  return std::max(kJackpotSeedMinimum, coins * static_cast<float>((rand32 % 6u) + 3u));
}

float RoundPrizes::jackpotAddUp(float totalBet, std::uint32_t rand32) {
  const float f = std::clamp(static_cast<float>(rand32 % 10u) / 10.0f, 0.4f, 0.7f);
  return totalBet * f;
}

float RoundPrizes::jackpotUpgradeBonus(int newRoomLevel, int coinsPerLevel) {
  return static_cast<float>(newRoomLevel) * static_cast<float>(coinsPerLevel);
}

int RoundPrizes::scatterFreeSpins(int granted, int roomLevel, int extraPerLevel) {
  return granted + (roomLevel > 0 ? roomLevel * extraPerLevel : 0);
}
