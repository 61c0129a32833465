#pragma once

#include <cstdint>

// The uniform 32-bit random source the reel rules draw from. The game plugs in the
// system source; tests, the generate tool and the simulator plug in scripted or seeded
// ones. Each call hands out one fresh number; the rules call it in a fixed order, so a
// scripted list of numbers reproduces one generation exactly.
//
// Not thread-safe: one source per thread.
class UniformSource {
 public:
  virtual ~UniformSource() = default;
  virtual std::uint32_t next() = 0;
};
