/*
 * Turns the argument list of the headless runner into one HeadlessOptions value, or into the
 * reason for refusing it. A single pass over the arguments fills a struct that starts with its
 * defaults, and numbers are checked by parseInt as they are read. Options that exclude one another
 * are compared only after that pass, so their order on the command line makes no difference.
 * Nothing is printed and no state is kept between calls.
 */
#include "host/headless/HeadlessOptions.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

// A whole decimal number in [low, high], nothing else.
bool parseInt(const std::string& text, long long low, long long high, long long* out) {
  // The largest long long, 9223372036854775807, has 19 digits, so a longer text is refused even if
  // it is mostly leading zeros; "007" passes and reads as 7.
  if (text.empty() || text.size() > 19) return false;
  // strtoll would skip leading spaces, take a sign and stop at the first other character. This
  // check comes first, so " 5", "+5" and "5x" are refused.
  for (char c : text)
    if (c < '0' || c > '9') return false;
  // strtoll sets errno on overflow but does not clear it on success, so a value left by an earlier
  // call would look like a failure. 9999999999999999999 has 19 digits and is caught this way.
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno != 0 || value < low || value > high) return false;
  *out = value;
  return true;
}

}  // namespace

const char* HeadlessOptions::usage() {
  return "usage: lumora-headless [options]\n"
         "Plays room 1 without a window: taps the room's own buttons and ticks the game at 60 frames\n"
         "a second of game time, as fast as the machine allows, and prints one line per spin.\n"
         "  --spins N       spins to play (default 20; free spins count as spins, and free spins\n"
         "                  the last spin wins start as its popups close, so the first is played)\n"
         "  --lines N       paylines to bet, 1 to 30 (default: the room's default)\n"
         "  --bet-step K    coins per line: step K of the configuration's \"betCoins\" (0 is the\n"
         "                  first); steps above what the player's level allows are refused\n"
         "  --bet-max       spin with the bet-max button (30 lines, the level's largest step)\n"
         "  --auto          spin with the footer's automatic spins\n"
         "  --json          one JSON object per line instead of text\n"
         "  --data DIR      the game's writable folder (default: the per-user data folder, so\n"
         "                  progress carries over between runs)\n"
         "  --content DIR   the built-in content (default: content/ of the source tree)\n"
         "  --seed N        seed the random sources, for a reproducible run\n"
         "  --verbose       the game's console log on stderr (default: DATA/logs/headless.log)\n"
         "  --script FILE   play a scripted session instead of spins: taps, waits, expectations and\n"
         "                  screenshots, one step a line (host/README.md); exits 1 when a step fails\n"
         "  --shots DIR     where the script's screenshots go (default: the current folder)\n"
         "  --help          this text\n";
}

std::optional<HeadlessOptions> HeadlessOptions::parse(const std::vector<std::string>& args, std::string* error) {
  HeadlessOptions o;
  auto fail = [error](const std::string& why) -> std::optional<HeadlessOptions> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Remembers that an option of the spin mode was given at all: o.spins holds 20 both by default
  // and after "--spins 20", so the fields cannot tell.
  bool spinOptions = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i onto it, so the loop does not read
    // it again as an option. It is taken whatever it looks like: after "--data --json" the folder
    // is "--json".
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) return false;
      *out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--spins") {
      spinOptions = true;
      if (!value(&v) || !parseInt(v, 1, 1000000, &n)) return fail("--spins takes a number from 1 to 1000000");
      o.spins = static_cast<int>(n);
    } else if (a == "--lines") {
      spinOptions = true;
      if (!value(&v) || !parseInt(v, 1, 30, &n)) return fail("--lines takes a number from 1 to 30");
      o.lines = static_cast<int>(n);
    } else if (a == "--bet-step") {
      spinOptions = true;
      // Only a coarse limit: the coin table and the player's level are not known here, so
      // HeadlessRunner::checkBetOptions refuses steps beyond them once the services run.
      if (!value(&v) || !parseInt(v, 0, 1000, &n)) return fail("--bet-step takes a step number, 0 or more");
      o.betStep = static_cast<int>(n);
    } else if (a == "--bet-max") {
      spinOptions = true;
      o.betMax = true;
    } else if (a == "--auto") {
      spinOptions = true;
      o.autoSpin = true;
    } else if (a == "--json") {
      spinOptions = true;
      o.json = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--data") {
      if (!value(&v) || v.empty()) return fail("--data takes a folder");
      o.dataDir = v;
    } else if (a == "--content") {
      if (!value(&v) || v.empty()) return fail("--content takes a folder");
      o.contentDir = v;
    } else if (a == "--script") {
      if (!value(&v) || v.empty()) return fail("--script takes a file");
      o.script = v;
    } else if (a == "--shots") {
      if (!value(&v) || v.empty()) return fail("--shots takes a folder");
      o.shotsDir = v;
    } else if (a == "--seed") {
      if (!value(&v) || !parseInt(v, 0, std::numeric_limits<std::uint32_t>::max(), &n))
        return fail("--seed takes a number from 0 to 4294967295");
      o.seed = static_cast<std::uint32_t>(n);
    } else {
      return fail("unknown option \"" + a + "\"");
    }
  }
  if (!o.script.empty() && spinOptions)
    return fail("--script plays the script's own steps; leave out --spins, --lines, --bet-step, --bet-max, --auto "
                "and --json");
  if (o.script.empty() && !o.shotsDir.empty()) return fail("--shots goes with --script");
  // The optionals are tested for presence, not value, so "--bet-step 0" conflicts with --bet-max
  // as well.
  if (o.betMax && (o.lines || o.betStep))
    return fail("--bet-max chooses the lines and the coins itself; leave out --lines and --bet-step");
  if (o.betMax && o.autoSpin) return fail("--bet-max and --auto are two different buttons; choose one");
  return o;
}
