#include "Classes/logic/PaylineEvaluator.h"

#include "Classes/logic/Payline.h"
#include "Classes/logic/SymbolId.h"

#include <utility>
#include <vector>

namespace {

int countOnLine(const ReelWindow& window, const std::array<int, kWindowReels>& rows, int id) {
  int n = 0;
  for (int reel = 0; reel < kWindowReels; ++reel) n += window[rows[reel]][reel] == id;
  return n;
}

// Walks one line from reel 0 and returns its run length, filling `line.wonPos`.
int walkRun(const ReelWindow& window, const std::array<int, kWindowReels>& rows,
            bool jackpotTriggered, LineState& line, int& lineSymbol, bool& jackpotSubstituted) {
  lineSymbol = 0;
  int substitute = 0;
  int run = 0;
  line.wonPos.fill(SymbolId::None);
  for (int reel = 0; reel < kWindowReels; ++reel) {
    const int s = window[rows[reel]][reel];
    if (lineSymbol == 0 && SymbolId::isRegular(s)) lineSymbol = s;
    const bool jackpotSubstitute = s == SymbolId::Jackpot && !jackpotTriggered;
    if (substitute == 0 && (s == SymbolId::Wild || jackpotSubstitute)) substitute = s;
    // An id below 1 is no symbol at all; it must not pass as "equal" to an unset line
    // symbol (0) and stretch a run.
    if ((s != lineSymbol || s < 1) && s != SymbolId::Wild && !jackpotSubstitute) break;
    line.wonPos[reel] = s;
    ++run;
    if (jackpotSubstitute) jackpotSubstituted = true;
  }
  return run;
}

}  // namespace

void PaylineEvaluator::evaluate(LineState* const* lines, std::size_t count,
                                const ReelWindow& window, const PayTable& payTable,
                                bool jackpotTriggered, SpinOutcome& out) {
  // Keep the order vector's storage: the simulator evaluates millions of windows.
  std::vector<std::size_t> order = std::move(out.lineOrder);
  order.clear();
  out = SpinOutcome{};
  out.lineOrder = std::move(order);
  out.lineOrder.reserve(count + 4);

  // A jackpot line needs the jackpot symbol on every reel and a mini-game line the
  // mini-game symbol on three reels; most windows have neither, so their line scans are
  // skipped then (the simulator's spin rate depends on it).
  int jackpotReels = 0;
  int miniGameReels = 0;
  for (int reel = 0; reel < kWindowReels; ++reel) {
    bool jackpot = false, miniGame = false;
    for (int row = 0; row < kWindowRows; ++row) {
      jackpot |= window[row][reel] == SymbolId::Jackpot;
      miniGame |= window[row][reel] == SymbolId::MiniGame;
    }
    jackpotReels += jackpot;
    miniGameReels += miniGame;
  }
  const bool jackpotPossible = jackpotReels == kWindowReels;
  const bool miniGamePossible = miniGameReels >= 3;

  // 1. Jackpot lines: five jackpot symbols on a bet line.
  for (std::size_t i = 0; i < count; ++i) {
    LineState& line = *lines[i];
    line.isJackpot = jackpotPossible &&
                     countOnLine(window, Payline::rows(line.lineId), SymbolId::Jackpot) == kWindowReels;
    if (line.isJackpot) {
      out.hasJackpotWin = true;
      out.lineOrder.push_back(i);
    }
  }
  // 2. Mini-game lines: three or more mini-game symbols anywhere on the line.
  for (std::size_t i = 0; i < count; ++i) {
    LineState& line = *lines[i];
    line.isBonusMiniGame =
        miniGamePossible && countOnLine(window, Payline::rows(line.lineId), SymbolId::MiniGame) >= 3;
    if (line.isBonusMiniGame) {
      out.hasBonusMiniGame = true;
      out.lineOrder.push_back(i);
    }
  }
  // 3-5. Whole-window symbols: scatters, bonus pool (last one met wins), chest.
  int scatters = 0;
  int chests = 0;
  for (int row = 0; row < kWindowRows; ++row) {
    for (int reel = 0; reel < kWindowReels; ++reel) {
      const int s = window[row][reel];
      scatters += s == SymbolId::Scatter;
      chests += s == SymbolId::TreasureChest;
      if (SymbolId::isBonusPool(s)) {
        out.bonusPool[row][reel] = s;
        out.hasBonusPool = true;
        out.bonusPoolSymbolId = s;
      } else {
        out.bonusPool[row][reel] = SymbolId::None;
      }
    }
  }
  if (scatters >= 3) {
    out.hasScatter = true;
    out.freeSpins = payTable.scatterFreeSpins(scatters - 3);
  }
  out.hasTreasureChest = chests == 1;

  // 6. Paying lines.
  float payout = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    LineState& line = *lines[i];
    int lineSymbol = 0;
    const int run = walkRun(window, Payline::rows(line.lineId), jackpotTriggered, line, lineSymbol,
                            out.hasJackpotTrigger);
    line.isFiveInRow = run == 5;
    line.isFourInRow = run == 4;
    out.hasFiveInRow |= line.isFiveInRow;
    out.hasFourInRow |= line.isFourInRow;
    if (run < PayTable::kMinRun || lineSymbol == 0) continue;
    const int odds = payTable.odds(lineSymbol, run);
    if (odds < 1) continue;
    payout += static_cast<float>(odds);
    out.lineOrder.push_back(i);
  }

  // 7-8.
  out.hasNoSpecialWin = !(out.hasBonusMiniGame || out.hasBonusPool || out.hasFiveInRow ||
                          out.hasFourInRow || out.hasJackpotTrigger || out.hasJackpotWin ||
                          out.hasScatter || out.hasTreasureChest);
  out.payout = payout;
}
