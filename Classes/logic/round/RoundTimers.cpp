#include "Classes/logic/round/RoundTimers.h"

#include <cstdio>

bool RoundTimers::isTimeToShowOutOfCoinPopup(std::int64_t now, std::int64_t lastShown, int interval, float coins,
                                             float smallestStep) {
  return now - lastShown > interval || coins < smallestStep;
}

std::string RoundTimers::formatCountdown(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}
