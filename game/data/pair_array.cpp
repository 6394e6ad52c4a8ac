#include "game/data/pair_array.h"

#include <limits>

#include "engine/base/start_up_path.h"

namespace game::pair_array {

IF_START_UP_PATH void* Allocate(std::size_t count, std::size_t size) {
  if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size)
    throw std::bad_array_new_length();
  return ::operator new(count* size);
}

// The sized delete std::allocator uses: bound before any table is read, so a fresh process's
// first read looks up no symbol; null is never handed on (a moved-from array frees nothing).
IF_START_UP_PATH void Free(void* block, std::size_t count, std::size_t size) noexcept {
  if (block) ::operator delete(block, count* size);
}

}  // namespace game::pair_array
