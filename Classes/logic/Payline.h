#pragma once

#include <array>

#include "Classes/logic/ReelWindow.h"

// The thirty fixed paylines. A line names, for reels 0 to 4, the window row it passes
// through. Bet lines are always lines 1 to n. Pure data, usable from any thread.
class Payline {
 public:
  static constexpr int kCount = 30;

  static constexpr bool isValid(int lineId) { return lineId >= 1 && lineId <= kCount; }

  // Rows of line `lineId` (1 to 30) for reels 0 to 4. An id outside that range is a
  // caller's error; it reads line 1 rather than memory outside the table.
  static constexpr const std::array<int, kWindowReels>& rows(int lineId) {
    return kLines[isValid(lineId) ? lineId - 1 : 0];
  }

 private:
  static constexpr std::array<std::array<int, kWindowReels>, kCount> kLines = {{
    {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, {2, 1, 0, 1, 2}, {0, 1, 2, 1, 0},
    {1, 2, 2, 2, 1}, {1, 0, 0, 0, 1}, {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}, {1, 2, 1, 0, 1},
    {1, 0, 1, 2, 1}, {2, 1, 1, 1, 2}, {0, 1, 1, 1, 0}, {2, 1, 2, 1, 2}, {0, 1, 0, 1, 0},
    {1, 1, 2, 1, 1}, {1, 1, 0, 1, 1}, {2, 2, 0, 2, 2}, {0, 0, 2, 0, 0}, {2, 0, 0, 0, 2},
    {0, 2, 2, 2, 0}, {1, 0, 2, 0, 1}, {1, 2, 0, 2, 1}, {2, 0, 2, 0, 2}, {0, 2, 0, 2, 0},
    {0, 2, 1, 0, 2}, {2, 0, 1, 2, 0}, {2, 0, 1, 0, 2}, {0, 2, 1, 2, 0}, {0, 1, 2, 2, 0},
}};
};
