#pragma once

// What a finished mini-game pays when the room opens again: points times the coins bet
// per line, plus a bonus per friend. The room hands the bet over in hundredths and gets
// the friend bonus back in hundredths, so both travel as integers in the scene parameters.
// Pure, no engine; any thread.
struct MiniGamePayout {
  double coinsPerLine = 0.0;
  double friendsBonus = 0.0;
  double total = 0.0;

  // total = points x (roomBetCoins / 100) + friendCount x (fdBonus / 100).
  static MiniGamePayout compute(int points, int roomBetCoins, int friendCount, int fdBonus);
  // Coins (per line, or per friend) as hundredths, a fraction of a hundredth cut off. The
  // cut forgives the binary rounding of a decimal amount (0.29 x 100 is 28.99999...), so
  // an amount in whole hundredths is kept exactly.
  static int toHundredths(double coins);
};
