/*
 * Fills and regrows the slot table, reusing the stored hashes so that no key is needed.
 */
#include "game/data/ordered_dict.h"

#include "engine/base/start_up_path.h"

namespace game {

IF_START_UP_PATH void OrderedIndex::Place(std::uint32_t hash, std::uint32_t at) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].at != kEmpty) i = (i + 1) & mask;
  slots_[i] = {at, hash};
}

IF_START_UP_PATH void OrderedIndex::Rebuild(std::size_t pairs) {
  // Doubling keeps the size a power of two, as Place's mask needs: 9 pairs give 32 slots.
  std::size_t size = 16;
  while (size < pairs * 2) size *= 2;
  std::vector<Slot> old(size);
  old.swap(slots_);
  for (const Slot& slot : old)
    if (slot.at != kEmpty) Place(slot.hash, slot.at);
}

}  // namespace game
