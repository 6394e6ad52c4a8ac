#include "engine/data/wire_reader.h"

#include "engine/base/start_up_path.h"

namespace engine {

IF_START_UP_PATH std::uint32_t WireReader::ReadTagFallback() {
  if (pos_ == end_) {
    legitimateEnd_ = true;  // the input holds nothing past its limits
    return 0;
  }
  std::uint64_t tag = 0;
  return ReadVarintFallback(tag) ? static_cast<std::uint32_t>(tag) : 0;
}

IF_START_UP_PATH bool WireReader::ReadVarintFallback(std::uint64_t& value) {
  value = 0;
  const std::ptrdiff_t left = end_ - pos_;
  if (left >= kMaxVarintBytes || (left > 0 && end_[-1] < 0x80)) {
    // The varint ends before the limit (or would be overlong there): decode it in place and
    // leave the position alone when it is overlong. The first byte has its high bit set (one
    // byte values never come here), and every byte looked at follows one that had it set, so
    // no byte past the varint's end is read. The shortest ones are spelled out.
    const std::uint8_t* p = pos_;
    std::uint64_t result = p[0] & 0x7fu;
    std::uint64_t byte = p[1];
    result |= (byte & 0x7f) << 7;
    if (byte < 0x80) return Decoded(p + 2, result, value);
    byte = p[2];
    result |= (byte & 0x7f) << 14;
    if (byte < 0x80) return Decoded(p + 3, result, value);
    byte = p[3];
    result |= (byte & 0x7f) << 21;
    if (byte < 0x80) return Decoded(p + 4, result, value);
    for (int i = 4; i < kMaxVarintBytes; ++i) {
      byte = p[i];
      result |= (byte & 0x7f) << (7 * i);
      if (byte < 0x80) return Decoded(p + i + 1, result, value);
    }
    return false;
  }
  // It runs into the limit: take byte after byte up to it.
  std::uint64_t result = 0;
  for (int count = 0; count < kMaxVarintBytes && pos_ < end_; ++count) {
    const std::uint64_t byte = *pos_++;
    result |= (byte & 0x7f) << (7 * count);
    if (byte < 0x80) {
      value = result;
      return true;
    }
  }
  return false;
}

bool WireReader::SkipField(std::uint32_t tag) {
  switch (wire::GetTagWireType(tag)) {
    case wire::WIRETYPE_VARINT: {
      std::uint64_t ignored = 0;
      return ReadVarint64(ignored);
    }
    case wire::WIRETYPE_FIXED64: {
      std::uint64_t ignored = 0;
      return ReadLittleEndian64(ignored);
    }
    case wire::WIRETYPE_LENGTH_DELIMITED: {
      std::uint32_t length = 0;
      return ReadVarint32(length) && length <= static_cast<std::uint32_t>(INT_MAX) &&
             Skip(static_cast<int>(length));
    }
    case wire::WIRETYPE_START_GROUP: {
      const bool deeper = --groupBudget_ >= 0;
      bool ok = false;
      while (deeper) {
        const std::uint32_t inner = ReadTag();
        if (inner == 0) break;
        if (wire::GetTagWireType(inner) == wire::WIRETYPE_END_GROUP) {
          ok = wire::GetTagFieldNumber(inner) == wire::GetTagFieldNumber(tag);
          break;
        }
        if (!SkipField(inner)) break;
      }
      ++groupBudget_;
      return ok;
    }
    case wire::WIRETYPE_FIXED32: {
      std::uint32_t ignored = 0;
      return ReadLittleEndian32(ignored);
    }
    default:  // a group end with no start, or a wire type that does not exist
      return false;
  }
}

}  // namespace engine
