/*
 * Advances one 48-bit state per draw; next() and nextDouble() share it, so mixing them consumes a
 * single sequence.
 */
#include "engine/platform/Rand48.h"

namespace engine {

void Rand48::seed(long seedValue) {
  // Seed 1 gives 0x1330E.
  x_ = ((static_cast<std::uint64_t>(seedValue) & 0xFFFFFFFFULL) << 16) | 0x330E;
}

long Rand48::next() {
  x_ = (kA * x_ + kC) & kMask;
  return static_cast<long>(x_ >> 17);
}

double Rand48::nextDouble() {
  x_ = (kA * x_ + kC) & kMask;
  return static_cast<double>(x_) / static_cast<double>(1ULL << 48);
}

}  // namespace engine
