#pragma once

#include <cstdint>
#include <memory>

#include "engine/platform/Rand48Source.h"
#include "engine/platform/RandomSource.h"

namespace engine {

// The game's two random sources: the uniform 32-bit source (never seeded by the game; OS
// backed) and the 48-bit congruential generator (seeded by the game with the time).
//
// Static. Draws are made on the main thread. Replacing a source is for tests and tools,
// done before anything else draws; it is not safe while another thread draws. Passing
// null restores the default.
class Random {
 public:
  static std::uint32_t uniform32();

  static void srand48(long seedValue);
  static long lrand48();

  // Return the source that was installed.
  static std::shared_ptr<RandomSource> setUniformSource(std::shared_ptr<RandomSource> source);
  static std::shared_ptr<Rand48Source> setRand48Source(std::shared_ptr<Rand48Source> source);
};

}  // namespace engine
