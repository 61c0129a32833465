// lumora-sim: command-line tools built on the game's own slot rules.
//
//   lumora-sim eval --config PATH        evaluate windows read as JSON lines
//   lumora-sim generate --config PATH    run reel generations read as JSON lines
//   lumora-sim simulate ...              play many spins and report what a configuration pays
//   lumora-sim journey ...               new players' way through the rooms
//
// Each sub-command lives in its own file; this one only dispatches.

#include <iostream>
#include <string>
#include <vector>

#include "tools/lumora-sim/EvalCommand.h"
#include "tools/lumora-sim/GenerateCommand.h"
#include "tools/lumora-sim/JourneyCommand.h"
#include "tools/lumora-sim/SimulateCommand.h"

namespace {

struct Command {
  const char* name;
  const char* summary;
  int (*run)(const std::vector<std::string>& args);
};

const Command kCommands[] = {
    {"eval", "evaluate reel windows (JSON lines on standard input)",
     [](const std::vector<std::string>& a) { return EvalCommand::run(a, std::cin, std::cout, std::cerr); }},
    {"generate", "run reel generations (JSON lines on standard input)",
     [](const std::vector<std::string>& a) { return GenerateCommand::run(a, std::cin, std::cout, std::cerr); }},
    {"simulate", "play many spins and report the return to player",
     [](const std::vector<std::string>& a) { return SimulateCommand::run(a, std::cout, std::cerr); }},
    {"journey", "new players from the starting coins through the rooms",
     [](const std::vector<std::string>& a) { return JourneyCommand::run(a, std::cout, std::cerr); }},
};

int usage(std::ostream& out) {
  out << "usage: lumora-sim <command> [options]\n";
  for (const Command& c : kCommands) out << "  " << c.name << "\t" << c.summary << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  if (argc < 2) return usage(std::cerr);
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    usage(std::cout);
    return 0;
  }
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const Command& c : kCommands)
    if (name == c.name) return c.run(args);
  std::cerr << "lumora-sim: unknown command \"" << name << "\"\n";
  return usage(std::cerr);
}
