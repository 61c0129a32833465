#pragma once

// What a finished mini-game pays when the room opens again: points times the coins bet
// per line, plus a bonus per friend. The room hands the bet over in hundredths and gets
// the friend bonus back in hundredths, so both travel as integers in the scene parameters.
// Pure, no engine; any thread.
struct MiniGamePayout {
  double coinsPerLine = 0.0;
  double friendsBonus = 0.0;
  double total = 0.0;

  // total = points x (roomBetCoins / 100) + friendCount x (fdBonus / 100), on the hundredth.
  static MiniGamePayout compute(int points, int roomBetCoins, int friendCount, int fdBonus);
  // Coins per line as the room hands them over: whole hundredths, a fraction of a hundredth
  // cut off (a bet held on the hundredth, 0.29 included, goes over exactly).
  static int handOverHundredths(double coinsPerLine);
};
