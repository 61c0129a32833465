#pragma once

#include <cstdint>

#include "Classes/logic/generation/SeededSource.h"
#include "engine/platform/RandomSource.h"

// The engine's uniform source drawn from a seeded generator, so that `--seed` makes a
// headless run reproducible. Installed by HeadlessRunner before the room is entered;
// main thread.
class SeededRandomSource : public engine::RandomSource {
 public:
  explicit SeededRandomSource(std::uint32_t seed) : source_(seed, 0x6c756d6fu) {}
  std::uint32_t next32() override { return source_.draw(); }

 private:
  SeededSource source_;
};
