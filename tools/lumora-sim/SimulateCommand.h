#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `lumora-sim simulate`: plays many spins of the game's own generation and evaluation
// code and reports what a configuration pays (return with its 95 % interval, hit
// frequency, spread, largest win, feature frequencies, contributions, the breakdown by
// win-chance case), as a table on the output stream and optionally as JSON and SVG files.
// The speed line goes to the error stream so the report itself is reproducible.
// Runs on the caller's thread plus the worker threads asked for.
class SimulateCommand {
 public:
  // `args` are the words after "simulate". Exit code 0 on success, 2 for bad options or
  // a configuration that cannot be simulated, 3 when a run meets a draw with no weight.
  static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
