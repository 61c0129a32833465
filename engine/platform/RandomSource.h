#pragma once

#include <cstdint>

namespace engine {

// A uniform 32-bit random source. The default one (SystemRandomSource) is backed by the
// operating system; tests and the simulator install their own through Random.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual std::uint32_t next32() = 0;
};

}  // namespace engine
