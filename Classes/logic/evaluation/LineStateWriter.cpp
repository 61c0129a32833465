#include "Classes/logic/evaluation/LineStateWriter.h"

#include "Classes/logic/evaluation/LineWalk.h"
#include "Classes/logic/evaluation/StateStores.h"

bool LineStateWriter::portable(const LineRuns& runs, LineState* const* lines, std::size_t count) {
  return StateStores::writeBlock(runs, lines, count);
}

bool LineStateWriter::write(const LineRuns& runs, LineState* const* lines, std::size_t count) {
  // Chosen on first use (safe from any static initialiser); later calls pay one test.
  static const auto selected = LineWalk::wideSupported() ? &LineStateWriter::wide : &LineStateWriter::portable;
  return selected(runs, lines, count);
}
