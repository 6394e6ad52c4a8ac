#pragma once
// Reads and writes the design tables in their file format: each table file is one Protocol
// Buffers message whose only field (1, `Para`) is a map from the record ID to the record.
//
// Writing is fixed byte for byte: fields in ascending number, integers and floats always
// (negative integers as ten-byte varints), texts only when present (an empty text is written
// with length 0), arrays one field per element (never packed), table entries in dictionary
// order. Reading is lenient where the format allows (packed or unpacked arrays, unknown
// fields at any level are skipped) and strict where the data would be wrong (a truncated
// input, a field of the wrong wire type or a duplicate key fails the whole read).
#include <any>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/base/result.h"
#include "engine/base/start_up_path.h"
#include "engine/data/wire_reader.h"
#include "engine/data/wire_writer.h"
#include "game/data/tables.h"

namespace game {

class BrenvoDataSerializer {
 public:
  // Keys of the known types: their position in this fixed list.
  //  0 GAME_CONSTANT   1 GAME_CONSTANT_DATA   2 ITEMS        3 ITEMS_DATA
  //  4 ITEMS_TYPE      5 ITEMS_TYPE_DATA      6 LEVEL        7 LEVEL_DATA
  //  8..11 the map entries of GAME_CONSTANT, ITEMS, ITEMS_TYPE, LEVEL
  static constexpr int kKeyCount = 12;

  // The key of a type, or -1 for a type that is not listed. O(1).
  static int GetKeyImpl(std::type_index type);
  // The key of T, or -1.
  template <class T>
  static int GetKey() {
    return GetKeyImpl(std::type_index(typeid(T)));
  }

  // Writes the message body of `object` (which must hold exactly the key's type) to `writer`.
  // Fails with the error when `object` is of another type (nothing is written then). An
  // unlisted key writes nothing and succeeds. Cost: linear in the object's size.
  engine::Status Serialize(int key, const std::any& object, engine::WireWriter& writer) const;

  // Reads one message body of the key's type from `reader` up to its current limit (or the
  // end of the input), merging into `object` when it holds a value of that type. Returns the
  // object read, or the error. An unlisted key reads nothing and returns an empty std::any.
  // Cost: linear in the bytes read.
  engine::Result<std::any> Deserialize(int key, std::any object, engine::WireReader& reader) const;

  // Reads a whole table file (the bare root message). Cost: linear in the bytes.
  template <class Table>
  IF_START_UP_PATH engine::Result<Table> DeserializeRoot(std::span<const std::uint8_t> bytes) const;
  // The bytes of a whole table file. Cost: linear in the table's size.
  template <class Table>
  std::string SerializeRoot(const Table& table) const;
};

// Reads a table file's bytes with a fresh serializer.
template <class Table>
engine::Result<Table> ReadTableBytes(std::span<const std::uint8_t> bytes) {
  return BrenvoDataSerializer().DeserializeRoot<Table>(bytes);
}
// The bytes of a table file, written with a fresh serializer.
template <class Table>
std::string WriteTableBytes(const Table& table) {
  return BrenvoDataSerializer().SerializeRoot(table);
}

extern template engine::Result<GAME_CONSTANT> BrenvoDataSerializer::DeserializeRoot(
    std::span<const std::uint8_t>) const;
extern template engine::Result<ITEMS> BrenvoDataSerializer::DeserializeRoot(
    std::span<const std::uint8_t>) const;
extern template engine::Result<ITEMS_TYPE> BrenvoDataSerializer::DeserializeRoot(
    std::span<const std::uint8_t>) const;
extern template engine::Result<LEVEL> BrenvoDataSerializer::DeserializeRoot(
    std::span<const std::uint8_t>) const;
extern template std::string BrenvoDataSerializer::SerializeRoot(const GAME_CONSTANT&) const;
extern template std::string BrenvoDataSerializer::SerializeRoot(const ITEMS&) const;
extern template std::string BrenvoDataSerializer::SerializeRoot(const ITEMS_TYPE&) const;
extern template std::string BrenvoDataSerializer::SerializeRoot(const LEVEL&) const;

}  // namespace game
