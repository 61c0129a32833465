/*
 * Converts between whole hundredths, as scenes exchange them, and coin amounts, and works out the
 * payout from them.
 */
#include "Classes/logic/minigame/MiniGamePayout.h"

#include "Classes/logic/round/Coins.h"

#include <cmath>
#include <limits>

MiniGamePayout MiniGamePayout::compute(int points, int roomBetCoins, int friendCount, int fdBonus) {
  MiniGamePayout p;
  p.coinsPerLine = Coins::fromHundredths(roomBetCoins);
  p.friendsBonus = Coins::round(static_cast<double>(friendCount) * Coins::fromHundredths(fdBonus));
  p.total = Coins::round(static_cast<double>(points) * p.coinsPerLine + p.friendsBonus);
  return p;
}

int MiniGamePayout::handOverHundredths(double coinsPerLine) {
  // The negated test sends NaN to 0 as well as zero and negative bets.
  if (!(coinsPerLine > 0.0)) return 0;
  // The tolerance forgives the binary rounding of a decimal (0.29 x 100 is 28.999...).
  const double hundredths = std::floor(coinsPerLine * 100.0 + 1e-6);
  // Capped before the cast, because converting a double beyond the int range is undefined.
  if (hundredths >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(hundredths);
}
