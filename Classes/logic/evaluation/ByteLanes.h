#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Sixteen byte lanes in the compiler's portable vectors, and the few lane operations the
// evaluation needs. Static: the AVX2 build of the run walk includes these too, and each
// object file must keep its own copy compiled for its own instructions.
namespace ByteLanes {

using Lanes = std::uint8_t __attribute__((vector_size(16)));
using SignedLanes = std::int8_t __attribute__((vector_size(16)));

// A byte in every lane, through one 32-bit lane pattern (two instructions on SSE2).
static inline Lanes splat(std::uint8_t v) {
  using Words = std::uint32_t __attribute__((vector_size(16)));
  return reinterpret_cast<Lanes>(Words{} + v * 0x01010101u);
}
// Lane-wise comparisons answer all-ones or all-zeros lanes.
static inline Lanes eq(Lanes a, Lanes b) { return reinterpret_cast<Lanes>(a == b); }
static inline Lanes ge(Lanes a, Lanes b) { return reinterpret_cast<Lanes>(a >= b); }
static inline Lanes maxu(Lanes a, Lanes b) { return a > b ? a : b; }

// One bit per lane whose byte is not zero.
static inline std::uint32_t bits(Lanes v) {
#if defined(__SSE2__)
  return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(~eq(v, Lanes{}))));
#else
  std::uint32_t b = 0;
  for (int i = 0; i < 16; ++i) b |= static_cast<std::uint32_t>(v[i] != 0) << i;
  return b;
#endif
}
// One bit per lane of an all-ones-or-zeros mask (one instruction on SSE2).
static inline std::uint32_t maskBits(Lanes m) {
#if defined(__SSE2__)
  return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(m)));
#else
  return bits(m);
#endif
}

}  // namespace ByteLanes
