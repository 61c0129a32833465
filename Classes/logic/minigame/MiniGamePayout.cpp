#include "Classes/logic/minigame/MiniGamePayout.h"

#include "Classes/logic/round/Coins.h"

MiniGamePayout MiniGamePayout::compute(int points, int roomBetCoins, int friendCount, int fdBonus) {
  MiniGamePayout p;
  p.coinsPerLine = Coins::fromHundredths(roomBetCoins);
  p.friendsBonus = Coins::round(static_cast<double>(friendCount) * Coins::fromHundredths(fdBonus));
  p.total = Coins::round(static_cast<double>(points) * p.coinsPerLine + p.friendsBonus);
  return p;
}
