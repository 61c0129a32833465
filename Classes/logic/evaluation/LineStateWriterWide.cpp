// Built with AVX2 enabled (see Classes/CMakeLists.txt); called only after
// LineWalk::wideSupported().
#include "Classes/logic/evaluation/LineStateWriter.h"

#if defined(__AVX2__)

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "Classes/logic/SymbolId.h"

namespace {

__m256i load(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

}  // namespace

// All 32 lanes at once. The byte interleaves work within each 128-bit half, so lanes 0 to
// 15 come out of the low halves and lanes 16 to 31 of the high ones.
bool LineStateWriter::wide(const LineRuns& runs, LineState* const* lines, std::size_t count) {
  const __m256i zero = _mm256_setzero_si256();
  // Cells outside the run (code 0) read SymbolId::None, a byte that widens to it.
  const __m256i none = _mm256_set1_epi8(static_cast<char>(SymbolId::None));
  __m256i won[kWindowReels];
  for (int reel = 0; reel < kWindowReels; ++reel) {
    const __m256i w = load(runs.won[reel]);
    won[reel] = _mm256_or_si256(w, _mm256_and_si256(_mm256_cmpeq_epi8(w, zero), none));
  }
  // (r0 r1 r2 r3) of each lane as one int: quad j holds lanes 4j..4j+3 and 16+4j..16+4j+3.
  const __m256i r01lo = _mm256_unpacklo_epi8(won[0], won[1]), r01hi = _mm256_unpackhi_epi8(won[0], won[1]);
  const __m256i r23lo = _mm256_unpacklo_epi8(won[2], won[3]), r23hi = _mm256_unpackhi_epi8(won[2], won[3]);
  const __m256i quad[4] = {_mm256_unpacklo_epi16(r01lo, r23lo), _mm256_unpackhi_epi16(r01lo, r23lo),
                           _mm256_unpacklo_epi16(r01hi, r23hi), _mm256_unpackhi_epi16(r01hi, r23hi)};
  // Reel 4 as ints and the flag bytes (isJackpot, isBonusMiniGame, isFourInRow,
  // isFiveInRow) as an int a lane, eight lanes in order a vector; then (reel 4, flags) as
  // one 64-bit word a lane: tails[g] holds lanes 8g, 8g+1, 8g+4, 8g+5 and tails[g + 4] lanes
  // 8g+2, 8g+3, 8g+6, 8g+7.
  const __m128i w4lo = _mm256_castsi256_si128(won[4]), w4hi = _mm256_extracti128_si256(won[4], 1);
  const __m256i run = load(runs.run);
  const __m128i runLo = _mm256_castsi256_si128(run), runHi = _mm256_extracti128_si256(run, 1);
  const __m128i w4[4] = {w4lo, _mm_unpackhi_epi64(w4lo, w4lo), w4hi, _mm_unpackhi_epi64(w4hi, w4hi)};
  const __m128i r8[4] = {runLo, _mm_unpackhi_epi64(runLo, runLo), runHi, _mm_unpackhi_epi64(runHi, runHi)};
  __m256i tails[8];
  for (int g = 0; g < 4; ++g) {
    const __m256i last = _mm256_cvtepi8_epi32(w4[g]);
    const __m256i r = _mm256_cvtepu8_epi32(r8[g]);
    const __m256i flags =
        _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi32(r, _mm256_set1_epi32(4)), _mm256_set1_epi32(1 << 16)),
                        _mm256_and_si256(_mm256_cmpeq_epi32(r, _mm256_set1_epi32(5)), _mm256_set1_epi32(1 << 24)));
    tails[g] = _mm256_unpacklo_epi32(last, flags);
    tails[g + 4] = _mm256_unpackhi_epi32(last, flags);
  }

  // Two stores a line, and its id read on the way.
  int misplaced = 0;
  auto store = [&](std::size_t k, __m128i head) __attribute__((always_inline)) {
    if (k >= count) return;
    LineState* state = lines[k];
    misplaced |= state->lineId ^ (static_cast<int>(k) + 1);
    char* line = reinterpret_cast<char*>(state);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(line + LineStateWriter::kHeadOffset), head);
    // The lane's (reel 4, flags) word, from where the interleave above put it.
    const std::size_t g = k / 8, in = k % 8;
    const __m256i t = tails[g + (in & 2 ? 4 : 0)];
    const __m128i half = in & 4 ? _mm256_extracti128_si256(t, 1) : _mm256_castsi256_si128(t);
    // An unaligned 8-byte store of either half (a state is only int-aligned, so no store
    // through a double pointer).
    _mm_storel_epi64(reinterpret_cast<__m128i*>(line + LineStateWriter::kTailOffset),
                     in & 1 ? _mm_unpackhi_epi64(half, half) : half);
  };
  // Unrolled whole, so every lane's place in the vectors above is a constant.
#pragma GCC unroll 4
  for (int j = 0; j < 4; ++j) {
#pragma GCC unroll 2
    for (int high = 0; high < 2; ++high) {
      const __m128i q = high ? _mm256_extracti128_si256(quad[j], 1) : _mm256_castsi256_si128(quad[j]);
      const std::size_t k = 16 * high + 4 * j;
      const __m256i a = _mm256_cvtepi8_epi32(q);                         // lanes k, k + 1
      const __m256i b = _mm256_cvtepi8_epi32(_mm_unpackhi_epi64(q, q));  // lanes k + 2, k + 3
      store(k, _mm256_castsi256_si128(a));
      store(k + 1, _mm256_extracti128_si256(a, 1));
      store(k + 2, _mm256_castsi256_si128(b));
      store(k + 3, _mm256_extracti128_si256(b, 1));
    }
  }
  return misplaced == 0;
}

#else

bool LineStateWriter::wide(const LineRuns& runs, LineState* const* lines, std::size_t count) {
  return portable(runs, lines, count);
}

#endif
