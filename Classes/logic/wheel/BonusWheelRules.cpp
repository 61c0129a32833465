/*
 * Covers the wheel from waiting to payout: the remaining time, a draw, the item that the draw
 * selects and the angle of one of its segments. The draw is passed on to chooseItem, whose result
 * must be checked for -1 before it is used as an index.
 */
#include "Classes/logic/wheel/BonusWheelRules.h"

#include <cstdio>

std::int64_t BonusWheelRules::remainingSeconds(int secDuration, std::int64_t storedTime, std::int64_t now) {
  // storedTime added the offset, so it cancels here: right after a collection the result is the
  // full duration.
  return static_cast<std::int64_t>(secDuration) + storedTime - now - kTimeOffset;
}

std::string BonusWheelRules::countdownText(std::int64_t seconds) {
  std::int64_t ofDay = seconds % 86400;
  // The remainder of a negative number is negative in C++; -1 becomes 86399 and shows 23:59:59.
  if (ofDay < 0) ofDay += 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60),
                static_cast<int>(ofDay % 60));
  return text;
}

int BonusWheelRules::draw(int randomNumber, std::uint32_t rand32) {
  if (randomNumber <= 0) return 0;
  return static_cast<int>(rand32 % static_cast<std::uint32_t>(randomNumber)) + 1;
}

int BonusWheelRules::chooseItem(const BonusWheelSettings& settings, int drawn) {
  if (settings.items.empty()) return -1;
  // Relies on chances rising through the list: with 10, 30 and 100, a draw of 11 selects the
  // second item.
  for (std::size_t i = 0; i < settings.items.size(); ++i)
    if (settings.items[i].chance >= drawn) return static_cast<int>(i);
  return static_cast<int>(settings.items.size()) - 1;
}

float BonusWheelRules::stopAngle(const BonusWheelSettings::Item& item, std::uint32_t rand32) {
  if (item.index.empty()) return 0.0f;
  const int segment = item.index[rand32 % static_cast<std::uint32_t>(item.index.size())];
  return kSegmentDegrees * static_cast<float>(segment);
}

double BonusWheelRules::friendsBonus(int perFriend, int friendCount) {
  return static_cast<double>(perFriend) * static_cast<double>(friendCount);
}
