// Built with AVX2 enabled (see Classes/CMakeLists.txt); called only after wideSupported().
#include "Classes/logic/evaluation/LineWalk.h"

#include "Classes/logic/evaluation/RunWalk.h"

#if defined(__AVX2__)

namespace {

// Every lane's cell on a reel in one byte shuffle of the window's codes (copied into both
// halves, as the shuffle stays within each half); lanes past the lines read 0.
struct ShuffleGather {
  __m256i code, substitute;
  const LaneTable& table;

  [[gnu::always_inline]] void operator()(int reel, RunWalk::Wide& s, RunWalk::Wide& sub) const {
    const __m256i at = _mm256_load_si256(reinterpret_cast<const __m256i*>(table.cell[reel]));
    s = reinterpret_cast<RunWalk::Wide>(_mm256_shuffle_epi8(code, at));
    sub = reinterpret_cast<RunWalk::Wide>(_mm256_shuffle_epi8(substitute, at));
  }
};

}  // namespace

void LineWalk::wide(const std::uint8_t* windowCodes, bool jackpotTriggered, const LaneTable& table,
                    const std::uint8_t* active, bool wonCells, LineRuns& out) {
  const RunWalk::Cells cells = RunWalk::prepare(windowCodes, jackpotTriggered);
  const ShuffleGather gather{_mm256_broadcastsi128_si256(reinterpret_cast<__m128i>(cells.code)),
                             _mm256_broadcastsi128_si256(reinterpret_cast<__m128i>(cells.substitute)), table};
  const RunWalk::Wide on = RunWalk::load(active, RunWalk::Wide{});
  if (wonCells)
    RunWalk::walkLines<true>(gather, on, out);
  else
    RunWalk::walkLines<false>(gather, on, out);
}

bool LineWalk::wideSupported() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

#else

void LineWalk::wide(const std::uint8_t* windowCodes, bool jackpotTriggered, const LaneTable& table,
                    const std::uint8_t* active, bool wonCells, LineRuns& out) {
  portable(windowCodes, jackpotTriggered, table, active, wonCells, out);
}

bool LineWalk::wideSupported() { return false; }

#endif
