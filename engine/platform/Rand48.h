#pragma once

#include <cstdint>

#include "engine/platform/Rand48Source.h"

namespace engine {

// The 48-bit linear congruential generator, written out so that every platform gives the
// C library's sequence: X' = (0x5DEECE66D * X + 0xB) mod 2^48; seed(s) sets X to the low
// 32 bits of s followed by 0x330E; next() returns bits 47..17 of the new X. The state
// before any seed is 0, as in the GNU C library. Not locked; owned by Random or a test.
class Rand48 : public Rand48Source {
 public:
  void seed(long seedValue) override;
  long next() override;
  // The C library's drand48: X' / 2^48 in [0, 1).
  double nextDouble();

  std::uint64_t state() const { return x_; }
  void setState(std::uint64_t x) { x_ = x & kMask; }

 private:
  static constexpr std::uint64_t kA = 0x5DEECE66DULL;
  static constexpr std::uint64_t kC = 0xB;
  static constexpr std::uint64_t kMask = (1ULL << 48) - 1;
  std::uint64_t x_ = 0;
};

}  // namespace engine
