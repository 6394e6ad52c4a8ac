#pragma once
// The Protocol Buffers wire format's vocabulary: wire types, field headers and value sizes.
// Plain arithmetic, no library behind it; wire_reader.h and wire_writer.h move the bytes.
#include <cstddef>
#include <cstdint>

namespace engine::wire {

enum WireType : std::uint32_t {
  WIRETYPE_VARINT = 0,
  WIRETYPE_FIXED64 = 1,
  WIRETYPE_LENGTH_DELIMITED = 2,
  WIRETYPE_START_GROUP = 3,
  WIRETYPE_END_GROUP = 4,
  WIRETYPE_FIXED32 = 5,
};

// The tag of a field: its number and wire type. O(1).
constexpr std::uint32_t MakeTag(int field, WireType type) {
  return (static_cast<std::uint32_t>(field) << 3) | type;
}
// The field number of a tag. O(1).
constexpr int GetTagFieldNumber(std::uint32_t tag) {
  return static_cast<int>(tag >> 3);
}
// The wire type of a tag. O(1).
constexpr WireType GetTagWireType(std::uint32_t tag) {
  return static_cast<WireType>(tag & 7);
}

// Bytes of an unsigned 32-bit value as a varint (1 to 5). O(1).
constexpr std::size_t VarintSize32(std::uint32_t value) {
  std::size_t size = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++size;
  }
  return size;
}
// Bytes of an int32 value as a varint (negative values take ten, sign-extended). O(1).
constexpr std::size_t Int32Size(std::int32_t value) {
  return value < 0 ? 10 : VarintSize32(static_cast<std::uint32_t>(value));
}
// Bytes of a field header. O(1).
constexpr std::size_t TagSize(int field) {
  return VarintSize32(MakeTag(field, WIRETYPE_VARINT));
}
// Bytes of a whole length-delimited field whose body holds `length` bytes. O(1).
constexpr std::size_t LengthDelimitedSize(int field, std::size_t length) {
  return TagSize(field) + VarintSize32(static_cast<std::uint32_t>(length)) + length;
}

}  // namespace engine::wire
