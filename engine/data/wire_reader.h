#pragma once
// Reads Protocol Buffers wire data from a span of bytes: field headers, varints, fixed-width
// values, texts, nested length limits, and skipping unknown fields. Every read reports failure
// (truncated or malformed input) in its result and never reads past the span. The bytes are
// borrowed: they must outlive the reader. Not copyable; one reader per thread.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/data/wire.h"

namespace engine {

class WireReader {
 public:
  // What PushLimit returns, to be handed back to PopLimit.
  using Limit = int;

  // A reader at the first byte of `bytes`; at most INT_MAX bytes are readable. O(1).
  explicit WireReader(std::span<const std::uint8_t> bytes);
  ~WireReader();
  WireReader(const WireReader&) = delete;
  WireReader& operator=(const WireReader&) = delete;

  // The next field header, or 0 at the end of the current limit or of a malformed header. O(1).
  std::uint32_t ReadTag();
  // True when the last ReadTag returned 0 because the current limit (or the input) ended,
  // not because the header was malformed. O(1).
  bool ConsumedEntireMessage() const;
  // Bytes read so far from the start of the span. O(1).
  int CurrentPosition() const;

  // A varint of up to ten bytes; false when truncated or overlong. O(1).
  bool ReadVarint64(std::uint64_t& value);
  // A varint kept to its low 32 bits; false when truncated or overlong. O(1).
  bool ReadVarint32(std::uint32_t& value);
  // A little-endian fixed32; false when truncated. O(1).
  bool ReadLittleEndian32(std::uint32_t& value);
  // A little-endian fixed64; false when truncated. O(1).
  bool ReadLittleEndian64(std::uint64_t& value);
  // Replaces `text` with the next `length` bytes; false when fewer remain. O(length).
  bool ReadString(std::string& text, int length);
  // Steps over `count` bytes; false when fewer remain. O(1).
  bool Skip(int count);

  // Ends reading `length` bytes from here (clamped to an enclosing limit). O(1).
  Limit PushLimit(int length);
  // Restores the limit that `previous` (from PushLimit) replaced. O(1).
  void PopLimit(Limit previous);
  // Bytes left before the current limit; with none pushed, before the span's end. O(1).
  int BytesUntilLimit() const;

  // Skips the value of the field whose tag was just read, groups included (to a nesting depth
  // of 100). False on a truncated value, an unmatched group end or too deep a nesting.
  // O(bytes skipped).
  bool SkipField(std::uint32_t tag);

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

}  // namespace engine
