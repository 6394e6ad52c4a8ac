// Feeds arbitrary bytes to the table reader as each of the four table types. The reader must
// never crash, and whatever it accepts must write back to bytes that read the same way again
// (compared as bytes, so NaN floats compare equal too).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "game/data/brenvo_data_serializer.h"

namespace {

std::span<const std::uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

template <class Table>
void CheckTable(std::span<const std::uint8_t> input) {
  auto table = game::ReadTableBytes<Table>(input);
  if (!table.ok()) {
    if (table.error().empty()) std::abort();  // a failure must say why
    return;
  }
  const std::string once = game::WriteTableBytes(*table);
  auto again = game::ReadTableBytes<Table>(AsBytes(once));
  if (!again.ok()) std::abort();
  if (game::WriteTableBytes(*again) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  CheckTable<game::GAME_CONSTANT>(input);
  CheckTable<game::ITEMS>(input);
  CheckTable<game::ITEMS_TYPE>(input);
  CheckTable<game::LEVEL>(input);
  return 0;
}
