/*
 * Reads the command line in one pass, left to right, into an options object that starts from the
 * header's defaults. The first mistake ends the pass with its reason, and no partial options are
 * returned. A repeated option overwrites the earlier value. Numbers go through parseInt(), which
 * also checks their range.
 */
#include "host/window/WindowOptions.h"

#include <charconv>
#include <limits>

namespace {

bool parseInt(const std::string& text, long long low, long long high, long long* out) {
  long long v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // The end test refuses trailing text, so "12x" fails instead of reading as 12, and out is left
  // alone on failure. The range is tested in long long, before the callers narrow the value.
  if (text.empty() || ec != std::errc() || p != end || v < low || v > high) return false;
  *out = v;
  return true;
}

}  // namespace

const char* WindowOptions::usage() {
  // One literal with static storage, so the caller frees nothing. The options and defaults named
  // here, such as 960x640, have to be kept in step with parse() and the header by hand.
  return "usage: lumora [options]\n"
         "Plays the game in a window. The mouse taps and drags; Escape is the back key, Space spins\n"
         "(or stops the automatic spins), Up/Down change the lines, Left/Right the coins per line,\n"
         "M mutes music and sounds, F11 toggles full screen, F12 saves a screenshot in\n"
         "DATA/screenshots/. Closing the window saves and backs up the profile.\n"
         "  --data DIR       the game's writable folder (default: the per-user data folder)\n"
         "  --content DIR    the built-in content (default: content/ of the source tree)\n"
         "  --size WxH       the window's first size in pixels (default 960x640)\n"
         "  --fullscreen     start in full screen\n"
         "  --software       draw with SDL's software renderer\n"
         "  --mute           no audio device\n"
         "  --script FILE    play a scripted session in the window at 60 frames a second, then exit\n"
         "                   (host/README.md); exits 1 when a step fails\n"
         "  --shots DIR      where the script's screenshots go (default: the current folder)\n"
         "  --seed N         seed the random sources, for a reproducible session\n"
         "  --verbose        the game's console log on stderr (default: DATA/logs/lumora.log)\n"
         "  --help           this text\n";
}

std::optional<WindowOptions> WindowOptions::parse(const std::vector<std::string>& args, std::string* error) {
  WindowOptions o;
  auto fail = [error](const std::string& why) -> std::optional<WindowOptions> {
    if (error) *error = why;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string* out) {
      // Taking the value moves i past it, so the loop does not read it as an option. An empty
      // value counts as missing.
      if (i + 1 >= args.size()) return false;
      *out = args[++i];
      return !out->empty();
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      // Parsing goes on, so a wrong option after --help is still an error.
      o.help = true;
    } else if (a == "--data") {
      if (!value(&o.dataDir)) return fail("--data takes a folder");
    } else if (a == "--content") {
      if (!value(&o.contentDir)) return fail("--content takes a folder");
    } else if (a == "--script") {
      if (!value(&o.script)) return fail("--script takes a file");
    } else if (a == "--shots") {
      if (!value(&o.shotsDir)) return fail("--shots takes a folder");
    } else if (a == "--seed") {
      if (!value(&v) || !parseInt(v, 0, std::numeric_limits<std::uint32_t>::max(), &n))
        return fail("--seed takes a number from 0 to 4294967295");
      o.seed = static_cast<std::uint32_t>(n);
    } else if (a == "--size") {
      long long w = 0, h = 0;
      const auto x = value(&v) ? v.find('x') : std::string::npos;
      // "960x640" splits at index 3 into 960 and 640. A second x, as in "960x640x2", is refused
      // because parseInt() wants digits up to the end.
      if (x == std::string::npos || !parseInt(v.substr(0, x), 160, 16384, &w) ||
          !parseInt(v.substr(x + 1), 120, 16384, &h))
        return fail("--size takes WIDTHxHEIGHT in pixels, at least 160x120");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--software") {
      o.software = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      return fail("unknown option \"" + a + "\"");
    }
  }
  // Tested after the loop, so the two options may come in either order.
  if (o.script.empty() && !o.shotsDir.empty()) return fail("--shots goes with --script");
  return o;
}
