#pragma once

#include <array>
#include <vector>

// One room's pick mini-game as its "miniGame.plist" describes it: the game type, the
// chances of the result levels per round (or pick), the points of each level and the
// switches of the three types. Filled by MiniGameSettingsLoader (the game and the
// simulator read the same file through it); plain values, any thread.
struct MiniGameSettings {
  // Result levels 1 to 6 are indexes 0 to 5; types 1 and 3 know five, type 2 six.
  static constexpr int kLevels = 6;

  // 1, 2 or 3; any other value opens no mini-game.
  int gameType = 0;
  // Round (or pick) k from 1 is element k - 1: the chances in percent of result levels
  // 2 to 6 ("level2Result" ... "level6Result"). A round past the end draws level 1.
  std::vector<std::array<int, 5>> rounds;
  // "resultLevel%dScore" of levels 1 to 6.
  std::array<int, kLevels> scores{};

  bool isHideAfterSelect = false;          // type 1
  bool isHideAfterStartAnimation = false;  // type 1
  int numberOfItems = 0;                   // type 2: items, and the most picks
  bool isHideResultAnimation = false;      // type 2
  int maxRound = 0;                        // type 3
  int additionImageCount = 0;              // type 3: decoration images

  bool opensGame() const { return gameType >= 1 && gameType <= 3; }
};
