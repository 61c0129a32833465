#pragma once

#include <cstddef>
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
  // The next `n` numbers at once, exactly as `n` calls of next() would give them.
  virtual void fill(std::uint32_t* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = next();
  }
  // Whether the rules may take numbers with fill() before they use them (never more than
  // they will use). Sources whose numbers go out one at a time on purpose keep false: a
  // script that runs out must stop the rules at the number that was missing.
  virtual bool fillsAhead() const { return false; }
};
