#pragma once

#include <cstdint>
#include <string>

// The time rules of a spin round, on whole seconds since the epoch: when the out-of-coins
// and share popups are due again, how long the jackpot runs, and the bonus-pool countdown.
// Pure, no engine; any thread.
class RoundTimers {
 public:
  static constexpr std::int64_t kJackpotDuration = 3600;
  static constexpr std::int64_t kBonusPoolDuration = 43200;

  // More than `interval` seconds since last shown, or coins below the smallest step.
  static bool isTimeToShowOutOfCoinPopup(std::int64_t now, std::int64_t lastShown, int interval, double coins,
                                         double smallestStep);
  static bool isTimeToShowSpecialWinSharePopup(std::int64_t now, std::int64_t lastShown, int interval) {
    return now - lastShown > interval;
  }
  // A triggered jackpot is gone once 3600 s have passed since its start.
  static bool isJackpotExpired(std::int64_t now, std::int64_t start) { return now - start >= kJackpotDuration; }
  // A started bonus pool is gone once twelve hours have passed since its start.
  static bool isBonusPoolExpired(std::int64_t now, std::int64_t start) { return now - start >= kBonusPoolDuration; }
  static std::int64_t jackpotSecondsLeft(std::int64_t now, std::int64_t start) {
    return secondsLeft(start + kJackpotDuration, now);
  }
  // max(0, end - now).
  static std::int64_t secondsLeft(std::int64_t end, std::int64_t now) { return end > now ? end - now : 0; }
  // "%d:%02d:%02d": hours, minutes, seconds; negative counts show 0:00:00.
  static std::string formatCountdown(std::int64_t seconds);
  // The bonus-pool time limit as the start popup states it: "12 hours" for 43200 s, else in
  // the largest whole unit ("10 minutes", "90 seconds"), so the text follows the configuration.
  static std::string formatTimeLimit(std::int64_t seconds);
};
