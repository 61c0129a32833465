#pragma once

// Where the lobby puts its room tiles: pages of two rows of three, the first three tiles of
// a page on the upper row, one page per window width. Pure, no engine; any thread.
class LobbyPageLayout {
 public:
  static constexpr int kTilesPerRow = 3;
  static constexpr int kTilesPerPage = 6;
  static constexpr float kColumnWidth = 137.0f;
  static constexpr float kFirstColumnX = 110.0f;
  static constexpr float kUpperRowY = 170.0f;
  static constexpr float kLowerRowY = 70.0f;
  static constexpr float kPageHeight = 215.0f;
  static constexpr float kPagerY = 60.0f;
  // The finger's last step beyond this (points) turns the page; exactly this does not.
  static constexpr float kSwipeStep = 10.0f;

  struct Point {
    float x = 0.0f;
    float y = 0.0f;
  };

  // The position of tile `index` (from 0) in the pager's content.
  static Point tilePosition(int index, float windowWidth);
  static int pageCount(int tiles);
  static int pageOf(int index) { return index / kTilesPerPage; }
  // -1: back to the previous page (the finger went right), +1: the next page, 0: stay.
  static int swipeDirection(float lastDeltaX);
};
