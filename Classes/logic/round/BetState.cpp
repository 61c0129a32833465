/*
 * Steps a bet through the coin table and the line counts. The index normally stands one past the
 * coins in use, so a press reads the step at the index and then moves it on. Lines and coins start
 * at 0, meaning unset, and their first change takes the default.
 */
#include "Classes/logic/round/BetState.h"

#include <algorithm>

BetState::BetState(std::vector<double> steps, int defaultLines, double roomLineBet)
    : steps_(std::move(steps)), defaultLines_(defaultLines), roomLineBet_(roomLineBet) {}

double BetState::step(int index) const {
  if (index < 0 || index >= static_cast<int>(steps_.size())) return 0.0;
  return steps_[static_cast<std::size_t>(index)];
}

bool BetState::changeBetLines() {
  if (lines_ <= 0) {
    lines_ = std::clamp(defaultLines_, 1, kMaxLines);
    return false;
  }
  if (lines_ >= kMaxLines) {
    lines_ = 1;
    return true;
  }
  ++lines_;
  return false;
}

void BetState::changeBetCoins(int level) {
  // At level 1 the last usable index is 7; betMax leaves the index at 8, so the next press starts
  // over at 0.
  if (stepIndex_ > level + kStepsAboveLevel - 1) stepIndex_ = 0;
  if (coins_ <= 0.0) {
    // Integer parts, as the room default and the steps are whole coins.
    const int roomDefault = static_cast<int>(roomLineBet_);
    const int levelMax = static_cast<int>(maxStep(level));
    const int start = std::min(roomDefault, levelMax);
    if (start > 0) {
      coins_ = static_cast<double>(start);
      // With steps 1, 2, 5, 10 and a start of 5 the index ends at 3, so the next press takes 10.
      for (int i = 0; i <= level + kStepsAboveLevel - 2; ++i) {
        ++stepIndex_;
        if (step(i) == coins_) break;
      }
      return;
    }
  }
  coins_ = step(stepIndex_);
  ++stepIndex_;
}

void BetState::betMax(int level) {
  lines_ = kMaxLines;
  stepIndex_ = level + kStepsAboveLevel;
  coins_ = maxStep(level);
}

bool BetState::autoLowerBet(double coins) {
  if (coins == 0.0) return false;
  bool changed = false;
  while (stepIndex_ > 0 && getBetCoinTotal() > coins) {
    --stepIndex_;
    coins_ = step(stepIndex_);
    changed = true;
  }
  while (lines_ > 1 && getBetCoinTotal() > coins) {
    --lines_;
    changed = true;
  }
  return changed;
}

void BetState::restore(int lines, double coins) {
  // Zero or negative values carry nothing over and leave the current field as it is.
  if (lines > 0) lines_ = std::min(lines, kMaxLines);
  if (coins > 0.0) coins_ = coins;
}
