#pragma once

#include <cstdint>
#include <cstring>

#include "Classes/logic/ReelWindow.h"
#include "Classes/logic/evaluation/ByteLanes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A window with one byte per cell, so that all its cells fit one vector. Codes keep what
// evaluation compares: ids below 1 never join a run and all become 0; ids up to
// kLargeCode - 1 keep their value; the few larger ids (a hand-made window) take the codes
// from kLargeCode up, one per distinct value, so equality is kept exactly. Only those
// large codes have the top bit set, so a code read as a signed byte is the id itself
// unless it is negative.
class CodedWindow {
 public:
  static constexpr std::uint8_t kLargeCode = 0x80;
  static constexpr int kCells = kWindowRows * kWindowReels;

  explicit CodedWindow(const ReelWindow& window) {
    static_assert(sizeof(ReelWindow) == kCells * sizeof(int), "the window is 15 ints in a row");
#if defined(__SSE2__)
    // Fifteen ints to fifteen bytes at once: ids below 1 become 0, the rest keep their value
    // while every id is below kLargeCode (the saturating packs keep 0 to 127 as they are).
    // The ints are read one at a time: a window is mostly filled cell by cell just before,
    // and a vector load over such fresh stores would wait for all of them to reach the cache.
    const int* ids = window.data()->data();
    const __m128i one = _mm_set1_epi32(1);
    const __m128i largest = _mm_set1_epi32(kLargeCode - 1);
    const __m128i a = _mm_setr_epi32(ids[0], ids[1], ids[2], ids[3]);
    const __m128i b = _mm_setr_epi32(ids[4], ids[5], ids[6], ids[7]);
    const __m128i c = _mm_setr_epi32(ids[8], ids[9], ids[10], ids[11]);
    const __m128i d = _mm_setr_epi32(ids[12], ids[13], ids[14], 0);
    const __m128i anyLarge = _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi32(a, largest), _mm_cmpgt_epi32(b, largest)),
                                          _mm_or_si128(_mm_cmpgt_epi32(c, largest), _mm_cmpgt_epi32(d, largest)));
    auto positive = [one](__m128i x) { return _mm_andnot_si128(_mm_cmplt_epi32(x, one), x); };
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(positive(a), positive(b)),
                                            _mm_packs_epi32(positive(c), positive(d)));
    _mm_store_si128(reinterpret_cast<__m128i*>(code_), packed);
    if (_mm_movemask_epi8(anyLarge) != 0) [[unlikely]] encodeEach(window);
#else
    encodeEach(window);
#endif
  }

  // The cell codes, row-major like the window, padded with a 0 to one vector.
  ByteLanes::Lanes cells() const {
    ByteLanes::Lanes v;
    std::memcpy(&v, code_, sizeof v);
    return v;
  }
  const std::uint8_t* codes() const { return code_; }
  bool hasLarge() const { return largeCount_ > 0; }
  int decode(std::uint8_t c) const { return c < kLargeCode ? c : large_[c - kLargeCode]; }

 private:
  void encodeEach(const ReelWindow& window) {
    largeCount_ = 0;
    for (int row = 0; row < kWindowRows; ++row)
      for (int reel = 0; reel < kWindowReels; ++reel) code_[row * kWindowReels + reel] = encode(window[row][reel]);
    code_[kCells] = 0;
  }
  std::uint8_t encode(int id) {
    if (id < 1) return 0;
    if (id < kLargeCode) return static_cast<std::uint8_t>(id);
    for (int i = 0; i < largeCount_; ++i)
      if (large_[i] == id) return static_cast<std::uint8_t>(kLargeCode + i);
    large_[largeCount_] = id;
    return static_cast<std::uint8_t>(kLargeCode + largeCount_++);
  }

  alignas(16) std::uint8_t code_[16];
  int large_[kCells];  // the id behind code kLargeCode + i
  int largeCount_ = 0;
};
