#pragma once

#include <cstdint>

#include "tools/lumora-sim/sim/SimConfig.h"
#include "tools/lumora-sim/sim/SimPlayer.h"
#include "tools/lumora-sim/sim/SimStats.h"

// Runs a simulation on several threads: the paid spins are split evenly, thread t plays
// its share as its own player from the same start, drawing stream t of the seed, and the
// threads' stats are merged in thread order. The same seed and thread count therefore
// give the same stats. Called from the tool's main thread; blocks until all are done.
class Simulator {
 public:
  struct Run {
    SimStats stats;
    double seconds = 0.0;  // wall time of the spins, for the speed line only
  };

  static Run run(const SimConfig& config, const SimPlayer::Setup& setup, std::uint64_t paidSpins,
                 std::uint64_t seed, int threads);
};
