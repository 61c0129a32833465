/*
 * Finds a line's rows by its id in a constant table.
 */
#include "Classes/logic/Payline.h"

namespace {

// Entry i holds line i + 1, so reordering entries renumbers the lines.
constexpr std::array<std::array<int, kWindowReels>, Payline::kCount> kLines = {{
    {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, {2, 1, 0, 1, 2}, {0, 1, 2, 1, 0},
    {1, 2, 2, 2, 1}, {1, 0, 0, 0, 1}, {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}, {1, 2, 1, 0, 1},
    {1, 0, 1, 2, 1}, {2, 1, 1, 1, 2}, {0, 1, 1, 1, 0}, {2, 1, 2, 1, 2}, {0, 1, 0, 1, 0},
    {1, 1, 2, 1, 1}, {1, 1, 0, 1, 1}, {2, 2, 0, 2, 2}, {0, 0, 2, 0, 0}, {2, 0, 0, 0, 2},
    {0, 2, 2, 2, 0}, {1, 0, 2, 0, 1}, {1, 2, 0, 2, 1}, {2, 0, 2, 0, 2}, {0, 2, 0, 2, 0},
    {0, 2, 1, 0, 2}, {2, 0, 1, 2, 0}, {2, 0, 1, 0, 2}, {0, 2, 1, 2, 0}, {0, 1, 2, 2, 0},
}};

}  // namespace

const std::array<int, kWindowReels>& Payline::rows(int lineId) {
  return kLines[isValid(lineId) ? lineId - 1 : 0];
}
