#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of lumora-headless. parse() never exits: it answers the options or the
// reason they are wrong, and main() prints the usage and exits 2.
struct HeadlessOptions {
  int spins = 20;
  std::optional<int> lines;     // 1 to 30; the room's default when absent
  std::optional<int> betStep;   // index into the configuration's "betCoins"
  bool betMax = false;          // every spin through the bet-max button
  bool autoSpin = false;        // the footer's automatic spins
  bool json = false;            // JSON lines instead of text
  bool verbose = false;         // the game's console log on stderr instead of its log file
  std::string dataDir;          // empty: the engine's per-user data folder
  std::string contentDir;       // empty: the content folder of the source tree
  std::optional<std::uint32_t> seed;  // seeds both random sources (reproducible runs)
  std::string script;           // a scripted session instead of the spins (host/README.md)
  std::string shotsDir;         // where a script's relative screenshot names go
  bool help = false;

  // `args` without the program name. On failure `error` says which option is wrong.
  static std::optional<HeadlessOptions> parse(const std::vector<std::string>& args, std::string* error);
  static const char* usage();
};
