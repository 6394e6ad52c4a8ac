#pragma once
// Writes Protocol Buffers wire data onto the end of a text used as a byte buffer: field
// headers, varints, fixed-width values and texts, plus whole fields of the scalar kinds.
// The text holds every byte written once the writer is destroyed. Not copyable.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/wire.h"

namespace engine {

class WireWriter {
 public:
  // A writer appending to `bytes`, which must outlive it. O(1).
  explicit WireWriter(std::string& bytes);
  // Hands the last buffered bytes to the text. O(bytes buffered).
  ~WireWriter();
  WireWriter(const WireWriter&) = delete;
  WireWriter& operator=(const WireWriter&) = delete;

  // A field header. O(1).
  void WriteTag(std::uint32_t tag);
  // An unsigned varint. O(1).
  void WriteVarint32(std::uint32_t value);
  // An int32 as a varint, negative values sign-extended to ten bytes. O(1).
  void WriteVarint32SignExtended(std::int32_t value);
  // A little-endian fixed32. O(1).
  void WriteLittleEndian32(std::uint32_t value);
  // The bytes of `text`, with no length in front. O(text size).
  void WriteString(std::string_view text);

  // Field `field` as an int32: header and value. O(1).
  void WriteInt32Field(int field, std::int32_t value);
  // Field `field` as a float (fixed32 of its bits). O(1).
  void WriteFloatField(int field, float value);
  // Field `field` as a text: header, length and bytes. O(text size).
  void WriteStringField(int field, std::string_view text);

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

}  // namespace engine
