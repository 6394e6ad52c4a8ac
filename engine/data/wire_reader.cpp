/*
 * Forwards reads to one protobuf CodedInputStream held behind a pointer, which keeps the protobuf
 * headers out of the class's header. The stream's position, limit and recursion depth are the
 * state the calls share. A caller takes a tag from ReadTag, then reads the value with the method
 * that fits its wire type or passes the tag to SkipField. A nested message is read between
 * PushLimit and PopLimit.
 */
#include "engine/data/wire_reader.h"

#include <google/protobuf/io/coded_stream.h>

#include <climits>

namespace engine {

using google::protobuf::io::CodedInputStream;

struct WireReader::Stream {
  // The stream counts in int, so the size is capped before the cast; a span of 3 GiB gives
  // 2147483647 readable bytes instead of a negative size.
  explicit Stream(std::span<const std::uint8_t> bytes)
      : in(bytes.data(), static_cast<int>(bytes.size() > INT_MAX ? INT_MAX : bytes.size())) {}
  CodedInputStream in;
};

WireReader::WireReader(std::span<const std::uint8_t> bytes)
    : stream_(std::make_unique<Stream>(bytes)) {}

WireReader::~WireReader() = default;

std::uint32_t WireReader::ReadTag() {
  return stream_->in.ReadTag();
}

bool WireReader::ConsumedEntireMessage() const {
  return stream_->in.ConsumedEntireMessage();
}

int WireReader::CurrentPosition() const {
  return stream_->in.CurrentPosition();
}

bool WireReader::ReadVarint64(std::uint64_t& value) {
  return stream_->in.ReadVarint64(&value);
}

bool WireReader::ReadVarint32(std::uint32_t& value) {
  return stream_->in.ReadVarint32(&value);
}

bool WireReader::ReadLittleEndian32(std::uint32_t& value) {
  return stream_->in.ReadLittleEndian32(&value);
}

bool WireReader::ReadLittleEndian64(std::uint64_t& value) {
  return stream_->in.ReadLittleEndian64(&value);
}

bool WireReader::ReadString(std::string& text, int length) {
  return stream_->in.ReadString(&text, length);
}

bool WireReader::Skip(int count) {
  return stream_->in.Skip(count);
}

WireReader::Limit WireReader::PushLimit(int length) {
  return stream_->in.PushLimit(length);
}

void WireReader::PopLimit(Limit previous) {
  stream_->in.PopLimit(previous);
}

int WireReader::BytesUntilLimit() const {
  return stream_->in.BytesUntilLimit();
}

bool WireReader::SkipField(std::uint32_t tag) {
  CodedInputStream& in = stream_->in;
  switch (wire::GetTagWireType(tag)) {
    case wire::WIRETYPE_VARINT: {
      std::uint64_t ignored = 0;
      return in.ReadVarint64(&ignored);
    }
    case wire::WIRETYPE_FIXED64: {
      std::uint64_t ignored = 0;
      return in.ReadLittleEndian64(&ignored);
    }
    case wire::WIRETYPE_LENGTH_DELIMITED: {
      std::uint32_t length = 0;
      // The range test comes before the cast, because a length such as 0x80000000 would turn into
      // a negative int.
      return in.ReadVarint32(&length) && length <= static_cast<std::uint32_t>(INT_MAX) &&
             in.Skip(static_cast<int>(length));
    }
    case wire::WIRETYPE_START_GROUP: {
      // The increment uses up one level even when it fails, so the failing path has to give it
      // back too.
      if (!in.IncrementRecursionDepth()) {
        in.DecrementRecursionDepth();
        return false;
      }
      // Stays false when the input ends inside the group or an inner field fails. Only an end tag
      // with the same field number succeeds: tag 27 (field 3, start) needs tag 28 (field 3, end).
      bool ok = false;
      for (;;) {
        const std::uint32_t inner = in.ReadTag();
        if (inner == 0) break;
        if (wire::GetTagWireType(inner) == wire::WIRETYPE_END_GROUP) {
          ok = wire::GetTagFieldNumber(inner) == wire::GetTagFieldNumber(tag);
          break;
        }
        if (!SkipField(inner)) break;
      }
      in.DecrementRecursionDepth();
      return ok;
    }
    case wire::WIRETYPE_FIXED32: {
      std::uint32_t ignored = 0;
      return in.ReadLittleEndian32(&ignored);
    }
    default:  // a group end with no start, or a wire type that does not exist
      return false;
  }
}

}  // namespace engine
