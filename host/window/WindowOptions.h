#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of lumora, the game in a window. parse() never exits: it answers the
// options or the reason they are wrong, and main() prints the usage and exits 2.
struct WindowOptions {
  std::string dataDir;        // empty: the engine's per-user data folder
  std::string contentDir;     // empty: the content folder of the source tree
  std::string script;         // a scripted session played in the window
  std::string shotsDir;       // where the script's relative screenshot names go
  std::optional<std::uint32_t> seed;
  int width = 960;            // the window's first size, in pixels
  int height = 640;
  bool software = false;      // SDL's software renderer even when a hardware one exists
  bool fullscreen = false;
  bool mute = false;          // no audio device (the sounds are recorded, not played)
  bool verbose = false;       // the game's console log on stderr instead of DATA/logs/lumora.log
  bool help = false;

  static std::optional<WindowOptions> parse(const std::vector<std::string>& args, std::string* error);
  static const char* usage();
};
