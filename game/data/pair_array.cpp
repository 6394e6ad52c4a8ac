#include "game/data/pair_array.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <new>

#include "engine/base/start_up_path.h"

namespace game::pair_array {

// Through std::allocator, as std::vector allocates: the same calls (a sized delete where the
// compiler has one), bound before any table is read, so a fresh process's first read looks up
// no symbol. Null is never handed on (a moved-from array frees nothing).
IF_START_UP_PATH void* Allocate(std::size_t count, std::size_t size) {
  if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size)
    throw std::bad_array_new_length();
  return std::allocator<std::byte>().allocate(count * size);
}

IF_START_UP_PATH void Free(void* block, std::size_t count, std::size_t size) noexcept {
  if (block) std::allocator<std::byte>().deallocate(static_cast<std::byte*>(block), count * size);
}

}  // namespace game::pair_array
