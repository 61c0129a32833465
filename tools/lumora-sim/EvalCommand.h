#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `lumora-sim eval --config PATH`: evaluates hand-made reel windows with the game's own
// GameLogic and the configuration at PATH. Each input line is
// {"window": [[row 0], [row 1], [row 2]], "betLines": n, "jackpotTriggered": bool} (five
// ids per row, row 0 the lowest, reels left to right); each answer line holds the result's
// payout (odds), free spins, bonus-pool grid and symbol, flags and listed lines, or
// {"error": ..., "line": n} for an input that cannot be read, after which the next line is
// read. Blank lines are skipped. Runs on the caller's thread.
class EvalCommand {
 public:
  // `args` are the words after "eval". Returns 0 when every line was read (error lines
  // included), 2 for bad options or an unreadable configuration file.
  static int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
};
