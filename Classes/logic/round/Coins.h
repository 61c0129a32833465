#pragma once

#include <cmath>
#include <cstdint>

// Coin amounts (balance, bets, wins, jackpots, prizes) are doubles held on the hundredth,
// the unit the game server counts in. A double holds every hundredth up to about 9·10^13
// coins; rounding each result back to the hundredth keeps long chains of additions from
// drifting. Pure; any thread.
class Coins {
 public:
  // The nearest hundredth.
  static double round(double amount) { return std::round(amount * 100.0) / 100.0; }
  // Whole hundredths, as sent on the wire.
  static std::int64_t toHundredths(double amount) { return std::llround(amount * 100.0); }
  static double fromHundredths(std::int64_t hundredths) { return static_cast<double>(hundredths) / 100.0; }
};
