#pragma once

namespace engine {

// The 48-bit congruential generator's interface: seed and draw, with the meaning of the C
// library's srand48 / lrand48. Rand48 is the real one; tests may script their own.
class Rand48Source {
 public:
  virtual ~Rand48Source() = default;
  virtual void seed(long seedValue) = 0;
  // 31 random bits, 0 ... 2^31 - 1.
  virtual long next() = 0;
};

}  // namespace engine
