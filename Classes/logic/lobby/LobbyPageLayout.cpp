/*
 * Maps a tile index to its place on a page, counts pages and reads a swipe's direction.
 */
#include "Classes/logic/lobby/LobbyPageLayout.h"

LobbyPageLayout::Point LobbyPageLayout::tilePosition(int index, float windowWidth) {
  Point p;
  // With a 480-point window, tile 7 is column 1 of page 1: x = 137 + 480 + 110 = 727.
  p.x = static_cast<float>(index % kTilesPerRow) * kColumnWidth + static_cast<float>(index / kTilesPerPage) * windowWidth +
        kFirstColumnX;
  p.y = index % kTilesPerPage < kTilesPerRow ? kUpperRowY : kLowerRowY;
  return p;
}

int LobbyPageLayout::pageCount(int tiles) {
  if (tiles <= 0) return 0;
  return tiles / kTilesPerPage + (tiles % kTilesPerPage != 0 ? 1 : 0);
}

int LobbyPageLayout::swipeDirection(float lastDeltaX) {
  if (lastDeltaX > kSwipeStep) return -1;
  if (lastDeltaX < -kSwipeStep) return 1;
  return 0;
}
