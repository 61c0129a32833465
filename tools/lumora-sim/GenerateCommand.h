#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `lumora-sim generate --config PATH`: one reel generation per input line. Each line is
// {"state": {...}, "random": [u32, ...]}; the numbers are the uniform source, used in
// order. Each answer line holds the case, multiplier, window (rows 0 to 2 of reels 0 to
// 4), strips (positions -1 to 8 of reels 0 to 4), the count of numbers consumed and the
// changed profile counters, or {"error": "..."} for that input. Runs on the caller's
// thread.
class GenerateCommand {
 public:
  // `args` are the words after "generate". Returns the process exit code: 0 when every
  // line was read (error lines included), 2 for bad options or configuration.
  static int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err);
};
