#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Which friends the gift and invitation lists show. A list longer than its row limit shows
// a window of `limit` consecutive friends starting at 1 + (random mod (count - limit)), so
// each opening shows another part of a long list (and never the first friend, whom the
// network lists first as the most frequent contact); a list within the limit shows whole.
namespace FriendWindow {

struct Range {
  std::size_t start = 0;
  std::size_t end = 0;
  bool contains(std::size_t index) const { return index >= start && index < end; }
  std::size_t size() const { return end - start; }
};

// The window over `count` friends; a negative limit counts as 0.
Range window(std::size_t count, int limit, std::uint32_t random);

// The invite list: the friends (by their index in the list) who are not the first one
// that plays and whose position in what remains lies in the window computed on the whole
// count. `installed[i]` says whether friend i plays.
std::vector<std::size_t> inviteSelection(const std::vector<bool>& installed, int limit, std::uint32_t random);

}  // namespace FriendWindow
