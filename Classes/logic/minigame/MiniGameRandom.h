#pragma once

// The random numbers a mini-game draws: the 48-bit generator's lrand48() in the game,
// a generator of the same kind seeded per play in the simulator. Each call hands out one
// number in 0 ... 2^31 - 1.
//
// Not thread-safe: one per play.
class MiniGameRandom {
 public:
  virtual ~MiniGameRandom() = default;
  virtual long next() = 0;
};
