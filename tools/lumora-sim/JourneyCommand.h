#pragma once

#include <ostream>
#include <string>
#include <vector>

// lumora-sim journey: new players from the starting coins through the rooms (see
// sim/SimJourney.h); prints how long the coins last, the spins to each level and each
// room, the balance after the first hour, and optionally JSON and an SVG picture.
class JourneyCommand {
 public:
  static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
