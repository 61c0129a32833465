#pragma once

#include <array>

// The visible reel window after a spin: three rows of five reels, row-major. Row 0 is the
// lowest row on screen and reel 0 the leftmost; cells hold symbol ids (see SymbolId.h).
constexpr int kWindowRows = 3;
constexpr int kWindowReels = 5;

using ReelWindow = std::array<std::array<int, kWindowReels>, kWindowRows>;
