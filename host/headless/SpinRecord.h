#pragma once

#include <string>
#include <vector>

#include "Classes/logic/ReelWindow.h"

// What the headless runner saw of one spin, from the button press (or the automatic start)
// until the room settled again: the bet, the stopped window, the line wins, the special
// outcomes with what they paid, and the player's state afterwards. Filled by HeadlessRunner,
// printed by HeadlessReport; main thread.
struct SpinRecord {
  struct LineWin {
    int line = 0;
    int symbol = 0;  // the paying symbol of the run (a run of wilds only: the wild)
    int count = 0;   // cells of the run
    double won = 0.0;
  };

  int number = 0;
  bool free = false;       // a free spin: no bet was taken
  bool automatic = false;  // started by the footer's automatic spins
  int lines = 0;
  double coinsPerLine = 0.0;
  double bet = 0.0;  // taken from the coins (0 for a free spin)

  bool hasWindow = false;
  ReelWindow window{};  // row 0 is the lowest row
  std::vector<LineWin> lineWins;
  double lineWon = 0.0;  // what the room paid for the lines

  double chest = 0.0;
  double jackpotWon = 0.0;
  double bonusPoolWon = 0.0;  // the box picked when the pool completed
  double miniGameWon = 0.0;   // paid by the room when its mini-game came back
  bool treasureChest = false;
  bool jackpotTriggered = false;
  bool bonusPool = false;
  int bonusPoolCount = 0;  // pool symbols collected after this spin
  bool bigWin = false;
  bool fourOfAKind = false;
  bool fiveOfAKind = false;
  bool miniGame = false;
  bool scatter = false;
  int freeSpinsWon = 0;
  int freeSpinsLeft = 0;

  double levelReward = 0.0;  // coins of the level-ups this spin caused
  double achievementReward = 0.0;  // coins of the achievements it completed
  int levelsGained = 0;

  double coins = 0.0;
  int level = 0;
  double exp = 0.0;
  double expPercent = 0.0;
  std::vector<std::string> popups;  // in the order they showed
  double unaccounted = 0.0;         // coins changed beyond what the runner saw paid

  double paid() const { return lineWon + chest + jackpotWon + bonusPoolWon + miniGameWon; }
};
