// Built with AVX2 enabled (see Classes/CMakeLists.txt); called only after
// LineWalk::wideSupported().
#include "Classes/logic/evaluation/LineStateWriter.h"

#if defined(__AVX2__)

#include "Classes/logic/evaluation/StateStores.h"

bool LineStateWriter::wide(const LineRuns& runs, LineState* const* lines, std::size_t count) {
  return StateStores::writeBlock(runs, lines, count);
}

#else

bool LineStateWriter::wide(const LineRuns& runs, LineState* const* lines, std::size_t count) {
  return portable(runs, lines, count);
}

#endif
