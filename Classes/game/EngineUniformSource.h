#pragma once

#include "Classes/logic/generation/UniformSource.h"
#include "engine/platform/Random.h"

// The reel rules' random source in the game: the engine's uniform 32-bit source, which
// tests can replace through engine::Random. Main thread.
class EngineUniformSource final : public UniformSource {
 public:
  std::uint32_t next() override { return engine::Random::uniform32(); }
};
