#pragma once

#include <cstdint>
#include <memory>

#include "Classes/logic/generation/SeededSource.h"
#include "engine/platform/Random.h"
#include "engine/platform/RandomSource.h"

// The engine's uniform source drawn from a seeded generator, so that a seed makes a host
// run reproducible (`--seed`, a script's `seed` step). Installed with `install()` before
// the spins it should decide; main thread.
class SeededRandomSource : public engine::RandomSource {
 public:
  explicit SeededRandomSource(std::uint32_t seed) : source_(seed, 0x6c756d6fu) {}
  std::uint32_t next32() override { return source_.draw(); }

  // Seeds both of the engine's random sources: the uniform one and the 48-bit generator.
  static void install(std::uint32_t seed) {
    engine::Random::setUniformSource(std::make_shared<SeededRandomSource>(seed));
    engine::Random::srand48(static_cast<long>(seed));
  }

 private:
  SeededSource source_;
};
