#pragma once
// Slot tables (object ids, routines, tweens, physics entries and bodies) keep the indexes of
// slots given back in a list and fill those first, so indexes stay small and storage stops
// growing once a scene settles.
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// The index for a new entry: the slot given back last (its old contents are the caller's to
// overwrite), or else `size`, the next one at the end, after `append` has added it. O(1)
// amortised; `append` runs only when no slot is free.
template <class Append>
std::uint32_t ReuseOrAppend(std::vector<std::uint32_t>& freed, std::size_t size, Append&& append) {
  if (!freed.empty()) {
    const std::uint32_t index = freed.back();
    freed.pop_back();
    return index;
  }
  std::forward<Append>(append)();
  return static_cast<std::uint32_t>(size);
}

}  // namespace engine
