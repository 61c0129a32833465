#pragma once

#include <cstddef>

#include "Classes/logic/LineState.h"
#include "Classes/logic/PayTable.h"
#include "Classes/logic/ReelWindow.h"
#include "Classes/logic/SpinOutcome.h"

// Turns a reel window and the bet lines into line wins and special outcomes. Pure: it
// reads the window, the pay table and the room's jackpot state and writes only the line
// states and the outcome, so the game, the simulator and the tests share it. Any thread.
class PaylineEvaluator {
 public:
  // Evaluates `window` over `lines[0 .. count)` (the bet lines, normally lines 1 to n).
  // The flags and `wonPos` of every line are overwritten (except `isWild`); `out` is reset
  // first. `jackpotTriggered` is the room's jackpot state: while false, the jackpot symbol
  // substitutes like a wild.
  static void evaluate(LineState* const* lines, std::size_t count, const ReelWindow& window,
                       const PayTable& payTable, bool jackpotTriggered, SpinOutcome& out);
  // The same evaluation of bet lines 1 to `betLines` (clamped to 0 to 30) that keeps only
  // the outcome's totals and flags: `lineOrder` stays empty, `winningLines` counts what it
  // would hold. For callers that never show the lines (the simulator).
  static void evaluateTotals(int betLines, const ReelWindow& window, const PayTable& payTable,
                             bool jackpotTriggered, SpinOutcome& out);
};
