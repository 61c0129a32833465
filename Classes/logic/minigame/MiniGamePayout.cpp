#include "Classes/logic/minigame/MiniGamePayout.h"

#include <cmath>
#include <limits>

MiniGamePayout MiniGamePayout::compute(int points, int roomBetCoins, int friendCount, int fdBonus) {
  MiniGamePayout p;
  p.coinsPerLine = static_cast<double>(roomBetCoins) / 100.0;
  p.friendsBonus = static_cast<double>(friendCount) * (static_cast<double>(fdBonus) / 100.0);
  p.total = static_cast<double>(points) * p.coinsPerLine + p.friendsBonus;
  return p;
}

int MiniGamePayout::toHundredths(double coins) {
  if (!(coins > 0.0)) return 0;
  const double hundredths = std::floor(coins * 100.0 + 1e-6);
  if (hundredths >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(hundredths);
}
