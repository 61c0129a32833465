#pragma once

// Layout of one reel strip: ten cells at strip positions -1 to 8. Positions 0 to 2 and
// 5 to 7 repeat the window rows 0 to 2 so the strip can wrap while it runs; -1, 3, 4 and
// 8 are fillers. Positions -1 to 3 form the lower half, 4 to 8 the upper.
namespace ReelStrip {

constexpr int kFirstPosition = -1;
constexpr int kLastPosition = 8;
constexpr int kCells = kLastPosition - kFirstPosition + 1;  // 10
constexpr int kHalfCells = kCells / 2;

constexpr bool isFiller(int position) {
  return position == -1 || position == 3 || position == 4 || position == 8;
}
// Window row shown by a non-filler position.
constexpr int windowRow(int position) { return position >= 5 ? position - 5 : position; }
// Index 0 to 9 of a position in an array of strip cells.
constexpr int index(int position) { return position - kFirstPosition; }

}  // namespace ReelStrip
