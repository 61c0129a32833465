#pragma once

#include <cstdint>
#include <string>

#include "Classes/logic/wheel/BonusWheelSettings.h"

// The rules of the lobby's timed bonus wheel: when it is due, the countdown text, the
// draw of a prize and where the wheel stops, and what a spin pays. The random numbers are
// passed in (the game draws them from the uniform 32-bit source). Pure, no engine; any
// thread.
class BonusWheelRules {
 public:
  // The stored collection time carries this offset.
  static constexpr std::int64_t kTimeOffset = 28800;
  static constexpr float kSegmentDegrees = 20.0f;
  static constexpr int kSegments = 18;
  // The turn: five full turns past the stop angle in 7 s, eased with rate 0.2.
  static constexpr float kExtraDegrees = 1800.0f;
  static constexpr float kSpinSeconds = 7.0f;
  static constexpr float kEaseRate = 0.2f;

  // "secDuration" + stored - now - 28800: above 0 while the player has to wait.
  static std::int64_t remainingSeconds(int secDuration, std::int64_t storedTime, std::int64_t now);
  // The stored value of a collection at `now`.
  static std::int64_t storedTime(std::int64_t now) { return now + kTimeOffset; }
  // "%02d:%02d:%02d" of `seconds` taken as a UTC time of day (hours wrap at 24).
  static std::string countdownText(std::int64_t seconds);

  // The draw, 1 ... "randomNumber": (rand % randomNumber) + 1; 0 when the total is not
  // positive.
  static int draw(int randomNumber, std::uint32_t rand32);
  // The first item whose "chance" is at least `drawn`; the last item when none is (a
  // configuration whose last chance falls short of the total), -1 without items.
  static int chooseItem(const BonusWheelSettings& settings, int drawn);
  // 20 x one of the item's segments, chosen with rand % count; 0 without segments.
  static float stopAngle(const BonusWheelSettings::Item& item, std::uint32_t rand32);

  // "facebookFriendBonus" x installed friends.
  static double friendsBonus(int perFriend, int friendCount);
};
