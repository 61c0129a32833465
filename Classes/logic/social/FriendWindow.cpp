/*
 * Picks a run of consecutive rows from a list by one random number; the invite list applies the
 * same run after leaving one friend out.
 */
#include "Classes/logic/social/FriendWindow.h"

namespace FriendWindow {

Range window(std::size_t count, int limit, std::uint32_t random) {
  const std::size_t rows = limit < 0 ? 0 : static_cast<std::size_t>(limit);
  if (rows >= count) return Range{0, count};
  // Ten friends and four rows give starts 1 to 6, so the end never passes 10. The return above
  // also keeps the divisor from being 0.
  const std::size_t start = 1 + static_cast<std::size_t>(random) % (count - rows);
  return Range{start, start + rows};
}

std::vector<std::size_t> inviteSelection(const std::vector<bool>& installed, int limit, std::uint32_t random) {
  const Range range = window(installed.size(), limit, random);
  std::vector<std::size_t> remaining;
  bool playerTaken = false;
  for (std::size_t i = 0; i < installed.size(); ++i) {
    if (installed[i] && !playerTaken) {
      playerTaken = true;  // only the first friend who plays is left out
      continue;
    }
    remaining.push_back(i);
  }
  std::vector<std::size_t> out;
  for (std::size_t position = 0; position < remaining.size(); ++position) {
    // The window counts positions after the removal: with friend 0 left out, position 1 is friend
    // 2.
    if (range.contains(position)) out.push_back(remaining[position]);
  }
  return out;
}

}  // namespace FriendWindow
