/*
 * Loads a mini-game's settings from a property list and plays it through from a seed, with
 * Rand48Draws supplying MiniGamePlay's random numbers.
 */
#include "tools/lumora-sim/sim/SimMiniGame.h"

#include <filesystem>

#include "Classes/logic/minigame/MiniGamePlay.h"
#include "Classes/minigame/MiniGameSettingsLoader.h"
#include "engine/platform/Rand48.h"
#include "libs/GameUtils/include/PlistReader.h"

namespace {

class Rand48Draws final : public MiniGameRandom {
 public:
  explicit Rand48Draws(long seed) { generator_.seed(seed); }
  long next() override { return generator_.next(); }

 private:
  engine::Rand48 generator_;
};

}  // namespace

std::optional<SimMiniGame> SimMiniGame::load(const std::string& path, std::string& error) {
  std::error_code ec;
  const std::string full = std::filesystem::absolute(path, ec).string();
  std::optional<GameUtils::PlistReader> reader;
  // The reader exists only for a regular file, so a wrong path and a failed parse share the
  // message below.
  if (!ec && std::filesystem::is_regular_file(full, ec)) reader.emplace(full);
  if (!reader || !reader->isLoaded()) {
    error = "cannot read the mini-game configuration " + path;
    return std::nullopt;
  }
  SimMiniGame g;
  g.settings = MiniGameSettingsLoader::load(*reader);
  return g;
}

int SimMiniGame::play(long seed) const {
  // Each call owns its generator, so this const method changes no shared state.
  Rand48Draws draws(seed);
  MiniGamePlay play(settings, draws);
  return play.playThrough();
}
