#pragma once

#include <vector>

// The bet of one room visit: lines (1 to 30), coins per line and the index of the next
// coin step, with the stepping rules of the footer's buttons. The coin steps are the
// configuration's "betCoins"; a player at level L may use the first L + 7 of them.
//
// Owned by the room scene (one per visit); pure, no engine. Main thread.
class BetState {
 public:
  static constexpr int kMaxLines = 30;
  // Steps a player of level L may use beyond L itself.
  static constexpr int kStepsAboveLevel = 7;

  BetState(std::vector<double> steps, int defaultLines, double roomLineBet);

  int getBetLines() const { return lines_; }
  double getBetCoins() const { return coins_; }
  int getCountClickedBetCoins() const { return stepIndex_; }
  double getBetCoinTotal() const { return static_cast<double>(lines_) * coins_; }
  bool linesSet() const { return lines_ > 0; }
  bool coinsSet() const { return coins_ > 0.0; }

  // Unset: the default line count. Otherwise one more line, 30 wrapping to 1. Returns
  // true when it wrapped (the caller hides every line picture first).
  bool changeBetLines();
  // Unset: the room's default coin step (capped by the level's largest step), with the
  // index placed after it; otherwise the step at the index, then the index + 1. An index
  // past the level's steps starts over at 0.
  void changeBetCoins(int level);
  // 30 lines and the level's largest step.
  void betMax(int level);
  // Lowers the coin step, then the lines, until the total fits `coins` (or nothing more can
  // be lowered). Nothing when coins are 0. Returns true when anything changed.
  bool autoLowerBet(double coins);

  // Restores a bet carried across a scene change (the mini-game hand-over).
  void restore(int lines, double coins);

  // "betCoins"[index], 0 outside the table.
  double step(int index) const;
  // The level's largest coin step, "betCoins"[L + 6].
  double maxStep(int level) const { return step(level + kStepsAboveLevel - 1); }

 private:
  std::vector<double> steps_;
  int defaultLines_;
  double roomLineBet_;
  int lines_ = 0;
  double coins_ = 0.0;
  int stepIndex_ = 0;
};
