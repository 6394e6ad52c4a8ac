#pragma once
// The Protocol Buffers wire format's tags and single fields, on top of the library's public
// coded streams (the library's own helpers for this are internal and may change under us).
#include <google/protobuf/io/coded_stream.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace game::wire {

using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;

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
constexpr int GetTagFieldNumber(std::uint32_t tag) {
  return static_cast<int>(tag >> 3);
}
constexpr WireType GetTagWireType(std::uint32_t tag) {
  return static_cast<WireType>(tag & 7);
}

// Bytes of an int32 value as a varint (negative values take ten, sign-extended). O(1).
inline std::size_t Int32Size(std::int32_t value) {
  return value < 0 ? 10 : CodedOutputStream::VarintSize32(static_cast<std::uint32_t>(value));
}

inline void WriteTag(int field, WireType type, CodedOutputStream* out) {
  out->WriteTag(MakeTag(field, type));
}
inline void WriteInt32(int field, std::int32_t value, CodedOutputStream* out) {
  WriteTag(field, WIRETYPE_VARINT, out);
  out->WriteVarint32SignExtended(value);
}
inline void WriteFloat(int field, float value, CodedOutputStream* out) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  WriteTag(field, WIRETYPE_FIXED32, out);
  out->WriteLittleEndian32(bits);
}
inline void WriteString(int field, const std::string& value, CodedOutputStream* out) {
  WriteTag(field, WIRETYPE_LENGTH_DELIMITED, out);
  out->WriteVarint32(static_cast<std::uint32_t>(value.size()));
  out->WriteString(value);
}

// Skips the value of the field whose tag was just read, groups included (to the stream's
// recursion limit). False on a truncated value, an unmatched group end or too deep a nesting.
// O(bytes skipped).
inline bool SkipField(CodedInputStream* in, std::uint32_t tag) {
  switch (GetTagWireType(tag)) {
    case WIRETYPE_VARINT: {
      std::uint64_t ignored = 0;
      return in->ReadVarint64(&ignored);
    }
    case WIRETYPE_FIXED64: {
      std::uint64_t ignored = 0;
      return in->ReadLittleEndian64(&ignored);
    }
    case WIRETYPE_LENGTH_DELIMITED: {
      std::uint32_t length = 0;
      return in->ReadVarint32(&length) && in->Skip(static_cast<int>(length));
    }
    case WIRETYPE_START_GROUP: {
      if (!in->IncrementRecursionDepth()) {
        in->DecrementRecursionDepth();
        return false;
      }
      bool ok = false;
      for (;;) {
        const std::uint32_t inner = in->ReadTag();
        if (inner == 0) break;
        if (GetTagWireType(inner) == WIRETYPE_END_GROUP) {
          ok = GetTagFieldNumber(inner) == GetTagFieldNumber(tag);
          break;
        }
        if (!SkipField(in, inner)) break;
      }
      in->DecrementRecursionDepth();
      return ok;
    }
    case WIRETYPE_FIXED32: {
      std::uint32_t ignored = 0;
      return in->ReadLittleEndian32(&ignored);
    }
    default:  // a group end with no start, or a wire type that does not exist
      return false;
  }
}

}  // namespace game::wire
