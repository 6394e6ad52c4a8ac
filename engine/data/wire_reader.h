#pragma once
// Reads Protocol Buffers wire data from a span of bytes: field headers, varints, fixed-width
// values, texts, nested length limits, and skipping unknown fields. Every read reports failure
// (truncated or malformed input) in its result and never reads past the span. The bytes are
// borrowed: they must outlive the reader. Not copyable; one reader per thread.
//
// The common reads (one-byte headers and varints, fixed-width values, texts inside the limit)
// are inline and touch nothing but the span, so reading a small table at start-up costs no
// library calls. Where a read fails the reader stands where the Protocol Buffers library's
// coded stream would stand on a flat array, so error positions stay the same: a varint whose
// end lies inside the limit is refused in place; one that runs into the limit, a fixed-width
// value, a text or a skip that does not fit stops at the limit.
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "engine/data/wire.h"

namespace engine {

class WireReader {
 public:
  // What PushLimit returns, to be handed back to PopLimit.
  using Limit = int;

  // A reader at the first byte of `bytes`; at most INT_MAX bytes are readable. O(1).
  explicit WireReader(std::span<const std::uint8_t> bytes)
      : begin_(bytes.data()),
        pos_(bytes.data()),
        limit_(bytes.size() > INT_MAX ? INT_MAX : static_cast<int>(bytes.size())),
        end_(bytes.data() + limit_) {}
  WireReader(const WireReader&) = delete;
  WireReader& operator=(const WireReader&) = delete;

  // The next field header, or 0 at the end of the current limit or of a malformed header. O(1).
  std::uint32_t ReadTag() {
    if (pos_ < end_ && *pos_ < 0x80) return *pos_++;
    return ReadTagFallback();
  }
  // True when the last ReadTag returned 0 because the current limit (or the input) ended,
  // not because the header was malformed. O(1).
  bool ConsumedEntireMessage() const { return legitimateEnd_; }
  // Bytes read so far from the start of the span. O(1).
  int CurrentPosition() const { return static_cast<int>(pos_ - begin_); }

  // A varint of up to ten bytes; false when truncated or overlong. O(1).
  bool ReadVarint64(std::uint64_t& value) {
    if (pos_ < end_ && *pos_ < 0x80) {
      value = *pos_++;
      return true;
    }
    return ReadVarintFallback(value);
  }
  // A varint kept to its low 32 bits; false when truncated or overlong. O(1).
  bool ReadVarint32(std::uint32_t& value) {
    std::uint64_t wide = 0;
    const bool ok = ReadVarint64(wide);
    value = static_cast<std::uint32_t>(wide);
    return ok;
  }
  // A little-endian fixed32; false when truncated. O(1).
  bool ReadLittleEndian32(std::uint32_t& value) { return ReadFixed(value); }
  // A little-endian fixed64; false when truncated. O(1).
  bool ReadLittleEndian64(std::uint64_t& value) { return ReadFixed(value); }
  // The next `length` bytes, borrowed from the span (a text can be built from them where it is
  // kept, with no copy in between); false when fewer remain (then `bytes` holds what was left
  // and the reader stands at the limit). O(1).
  bool ReadBytes(int length, std::span<const std::uint8_t>& bytes) {
    if (length < 0) return false;
    const bool fits = length <= end_ - pos_;
    const std::ptrdiff_t taken = fits ? length : end_ - pos_;
    bytes = {pos_, static_cast<std::size_t>(taken)};
    pos_ += taken;
    return fits;
  }
  // Replaces `text` with the next `length` bytes; false when fewer remain (then `text` holds
  // what was left). O(length).
  bool ReadString(std::string& text, int length) {
    std::span<const std::uint8_t> bytes;
    const bool fits = ReadBytes(length, bytes);
    if (length >= 0) text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return fits;
  }
  // The bytes from here to the current limit, borrowed from the span. O(1).
  std::span<const std::uint8_t> BytesLeft() const {
    return {pos_, static_cast<std::size_t>(end_ - pos_)};
  }
  // Steps over `count` bytes; false when fewer remain (then it stops at the limit). O(1).
  bool Skip(int count) {
    if (count < 0) return false;
    if (count > end_ - pos_) {
      pos_ = end_;
      return false;
    }
    pos_ += count;
    return true;
  }

  // Ends reading `length` bytes from here (clamped to an enclosing limit). O(1).
  Limit PushLimit(int length) {
    const int position = CurrentPosition();
    const Limit previous = limit_;
    if (length >= 0 && length < limit_ - position) SetLimit(position + length);
    return previous;
  }
  // Restores the limit that `previous` (from PushLimit) replaced. O(1).
  void PopLimit(Limit previous) {
    SetLimit(previous);
    legitimateEnd_ = false;  // ReadTag has to find the end of the outer message again
  }
  // Bytes left before the current limit; with none pushed, before the span's end; -1 when
  // the span holds INT_MAX bytes and nothing is pushed. O(1).
  int BytesUntilLimit() const { return limit_ == INT_MAX ? -1 : limit_ - CurrentPosition(); }

  // Skips the value of the field whose tag was just read, groups included (to a nesting depth
  // of 100). False on a truncated value, an unmatched group end or too deep a nesting.
  // O(bytes skipped).
  bool SkipField(std::uint32_t tag);

 private:
  static constexpr int kMaxVarintBytes = 10;
  static constexpr int kMaxGroupDepth = 100;

  void SetLimit(int limit) {
    limit_ = limit;
    end_ = begin_ + limit;
  }
  template <class T>
  bool ReadFixed(T& value) {
    if (end_ - pos_ < static_cast<std::ptrdiff_t>(sizeof value)) {
      pos_ = end_;
      return false;
    }
    static_assert(std::endian::native == std::endian::little, "the wire is little-endian");
    std::memcpy(&value, pos_, sizeof value);
    pos_ += sizeof value;
    return true;
  }
  // A header or varint that is not one byte inside the limit.
  std::uint32_t ReadTagFallback();
  bool ReadVarintFallback(std::uint64_t& value);
  bool Decoded(const std::uint8_t* next, std::uint64_t result, std::uint64_t& value) {
    pos_ = next;
    value = result;
    return true;
  }

  const std::uint8_t* begin_;
  const std::uint8_t* pos_;
  int limit_;                // the current limit, as a position from begin_
  const std::uint8_t* end_;  // begin_ + limit_
  int groupBudget_ = kMaxGroupDepth;
  bool legitimateEnd_ = false;
};

}  // namespace engine
