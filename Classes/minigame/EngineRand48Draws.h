#pragma once

#include "Classes/logic/minigame/MiniGameRandom.h"
#include "engine/platform/Random.h"

// The mini-game rules' numbers from the system's 48-bit generator (lrand48), as every
// mini-game draw of the game comes. Main thread, like the generator.
class EngineRand48Draws final : public MiniGameRandom {
 public:
  long next() override { return engine::Random::lrand48(); }
};
