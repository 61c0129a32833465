/*
 * Decides when the out-of-coins popup is due and turns second counts into text, either as a
 * running clock or as a phrase in one unit.
 */
#include "Classes/logic/round/RoundTimers.h"

#include <cstdio>

bool RoundTimers::isTimeToShowOutOfCoinPopup(std::int64_t now, std::int64_t lastShown, int interval, double coins,
                                             double smallestStep) {
  // Too few coins for the smallest step make the popup due at once, whatever the interval.
  return now - lastShown > interval || coins < smallestStep;
}

std::string RoundTimers::formatCountdown(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

std::string RoundTimers::formatTimeLimit(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  struct Unit {
    std::int64_t seconds;
    const char* one;
    const char* many;
  };
  static const Unit kUnits[] = {{86400, "day", "days"}, {3600, "hour", "hours"}, {60, "minute", "minutes"}};
  for (const Unit& unit : kUnits) {
    // Only an exact multiple qualifies, so nothing is rounded away: 5400 is no whole number of
    // hours and reads "90 minutes", while 0 falls through to "0 seconds".
    if (seconds >= unit.seconds && seconds % unit.seconds == 0) {
      const std::int64_t n = seconds / unit.seconds;
      return std::to_string(n) + " " + (n == 1 ? unit.one : unit.many);
    }
  }
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}
