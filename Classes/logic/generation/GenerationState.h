#pragma once

#include <array>

// The player and round facts one reel generation reads, and the profile counters it
// changes (the win-chance boost counters, the five-of-a-kind rescues, the last case).
// The reel frame fills it from the profile and the room scene before a generation and
// writes the changed counters back afterwards; the tools fill it from their input.
struct GenerationState {
  int numberOfSymbols = 0;         // the room theme's "numberOfSymbols"
  int userLevel = 1;
  float totalCoin = 0.0f;          // coins after this spin's bet was taken
  int spinTimes = 0;               // lifetime spins, already counting this one
  int launchGameSpinTimes = 0;     // spins since launch, already counting this one
  int winChancePurchaseCount = 0;  // boosts bought and not yet started
  int higherWinChanceSpinRemain = 0;
  int fixedFiveOfAKindRemain = 0;
  bool jackpotTriggered = false;
  std::array<bool, 5> bonusPoolCollected{};  // ids 3 to 7
  int lastCase = -1;
  bool previousSpinWon = false;
  int betLines = 1;
  float betCoinTotal = 0.0f;
  bool inRoomScene = false;        // the fixed-result stage runs only inside the room

  bool isCollected(int bonusPoolId) const {
    return bonusPoolId >= 3 && bonusPoolId <= 7 && bonusPoolCollected[bonusPoolId - 3];
  }
  // The pool counts as triggered while at least one of its symbols is collected.
  bool bonusPoolTriggered() const {
    for (bool c : bonusPoolCollected)
      if (c) return true;
    return false;
  }
};
