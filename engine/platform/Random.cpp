/*
 * Forwards each draw to a replaceable source held in a function-local static, which is built on
 * first use and so is ready even during static initialisation.
 */
#include "engine/platform/Random.h"

#include "engine/platform/Rand48.h"
#include "engine/platform/SystemRandomSource.h"

namespace engine {

namespace {

// Returns a reference to the pointer itself, so the setter can swap it in place.
std::shared_ptr<RandomSource>& uniformSource() {
  static std::shared_ptr<RandomSource> source = std::make_shared<SystemRandomSource>();
  return source;
}

std::shared_ptr<Rand48Source>& rand48Source() {
  static std::shared_ptr<Rand48Source> source = std::make_shared<Rand48>();
  return source;
}

}  // namespace

std::uint32_t Random::uniform32() { return uniformSource()->next32(); }
void Random::srand48(long seedValue) { rand48Source()->seed(seedValue); }
long Random::lrand48() { return rand48Source()->next(); }

std::shared_ptr<RandomSource> Random::setUniformSource(std::shared_ptr<RandomSource> source) {
  if (!source) source = std::make_shared<SystemRandomSource>();
  // After the swap the parameter holds the previous source, which the caller can keep and
  // reinstall later.
  std::swap(uniformSource(), source);
  return source;
}

std::shared_ptr<Rand48Source> Random::setRand48Source(std::shared_ptr<Rand48Source> source) {
  if (!source) source = std::make_shared<Rand48>();
  std::swap(rand48Source(), source);
  return source;
}

}  // namespace engine
