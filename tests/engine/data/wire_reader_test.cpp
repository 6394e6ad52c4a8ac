// The wire reader against the Protocol Buffers library's coded stream over the same flat array:
// every read, limit and skip must give the same result, value and position, so the table
// reader's error texts ("... at byte N") stay what they were when the library read the bytes.
#include "engine/data/wire_reader.h"

#include <google/protobuf/io/coded_stream.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/data/wire_writer.h"

namespace engine {
namespace {

using google::protobuf::io::CodedInputStream;

// Both readers over one input; each step runs on both and compares everything visible.
class Twin {
 public:
  explicit Twin(const std::vector<std::uint8_t>& bytes)
      : ours_(bytes), lib_(bytes.data(), static_cast<int>(bytes.size())) {}

  // False once the two disagreed or a read failed (the table reader stops there too).
  bool going() const { return going_; }

  std::uint32_t Tag() {
    const std::uint32_t a = ours_.ReadTag();
    const std::uint32_t b = lib_.ReadTag();
    Compare("ReadTag", a == b, a != 0 || ours_.ConsumedEntireMessage());
    return a;
  }
  bool Varint64() {
    std::uint64_t a = 0, b = 0;
    const bool ra = ours_.ReadVarint64(a), rb = lib_.ReadVarint64(&b);
    return Compare("ReadVarint64", ra == rb && (!ra || a == b), ra);
  }
  bool Varint32(std::uint32_t& value) {
    std::uint32_t b = 0;
    const bool ra = ours_.ReadVarint32(value), rb = lib_.ReadVarint32(&b);
    return Compare("ReadVarint32", ra == rb && (!ra || value == b), ra);
  }
  bool Fixed32() {
    std::uint32_t a = 0, b = 0;
    const bool ra = ours_.ReadLittleEndian32(a), rb = lib_.ReadLittleEndian32(&b);
    return Compare("ReadLittleEndian32", ra == rb && (!ra || a == b), ra);
  }
  bool Fixed64() {
    std::uint64_t a = 0, b = 0;
    const bool ra = ours_.ReadLittleEndian64(a), rb = lib_.ReadLittleEndian64(&b);
    return Compare("ReadLittleEndian64", ra == rb && (!ra || a == b), ra);
  }
  bool Text(int length) {
    std::string a = "old", b = "old";
    const bool ra = ours_.ReadString(a, length), rb = lib_.ReadString(&b, length);
    return Compare("ReadString", ra == rb && (!ra || a == b), ra);
  }
  bool Skip(int count) {
    const bool ra = ours_.Skip(count), rb = lib_.Skip(count);
    return Compare("Skip", ra == rb, ra);
  }
  bool SkipField(std::uint32_t tag) {
    const bool ra = ours_.SkipField(tag), rb = LibSkipField(tag);
    return Compare("SkipField", ra == rb, ra);
  }
  WireReader::Limit Push(int length) {
    const WireReader::Limit a = ours_.PushLimit(length);
    const CodedInputStream::Limit b = lib_.PushLimit(length);
    Compare("PushLimit", a == b, true);
    return a;
  }
  void Pop(WireReader::Limit previous) {
    ours_.PopLimit(previous);
    lib_.PopLimit(previous);
    Compare("PopLimit", true, true);
  }
  int BytesUntilLimit() const { return ours_.BytesUntilLimit(); }

 private:
  // The same algorithm over the coded stream, as the reader had it when the library did the
  // reading.
  bool LibSkipField(std::uint32_t tag) {
    switch (wire::GetTagWireType(tag)) {
      case wire::WIRETYPE_VARINT: {
        std::uint64_t ignored = 0;
        return lib_.ReadVarint64(&ignored);
      }
      case wire::WIRETYPE_FIXED64: {
        std::uint64_t ignored = 0;
        return lib_.ReadLittleEndian64(&ignored);
      }
      case wire::WIRETYPE_LENGTH_DELIMITED: {
        std::uint32_t length = 0;
        return lib_.ReadVarint32(&length) && length <= static_cast<std::uint32_t>(INT_MAX) &&
               lib_.Skip(static_cast<int>(length));
      }
      case wire::WIRETYPE_START_GROUP: {
        if (!lib_.IncrementRecursionDepth()) {
          lib_.DecrementRecursionDepth();
          return false;
        }
        bool ok = false;
        for (;;) {
          const std::uint32_t inner = lib_.ReadTag();
          if (inner == 0) break;
          if (wire::GetTagWireType(inner) == wire::WIRETYPE_END_GROUP) {
            ok = wire::GetTagFieldNumber(inner) == wire::GetTagFieldNumber(tag);
            break;
          }
          if (!LibSkipField(inner)) break;
        }
        lib_.DecrementRecursionDepth();
        return ok;
      }
      case wire::WIRETYPE_FIXED32: {
        std::uint32_t ignored = 0;
        return lib_.ReadLittleEndian32(&ignored);
      }
      default:
        return false;
    }
  }

  bool Compare(const char* step, bool same, bool succeeded) {
    if (!going_) return false;
    same = same && ours_.CurrentPosition() == lib_.CurrentPosition() &&
           ours_.BytesUntilLimit() == lib_.BytesUntilLimit() &&
           ours_.ConsumedEntireMessage() == lib_.ConsumedEntireMessage();
    if (!same) {
      ADD_FAILURE() << step << " differs: position " << ours_.CurrentPosition() << " / "
                    << lib_.CurrentPosition() << ", until limit " << ours_.BytesUntilLimit()
                    << " / " << lib_.BytesUntilLimit() << ", message end "
                    << ours_.ConsumedEntireMessage() << " / " << lib_.ConsumedEntireMessage();
    }
    going_ = same && succeeded;
    return going_;
  }

  WireReader ours_;
  CodedInputStream lib_;
  bool going_ = true;
};

// Reads a message the way the table reader does, choosing at random how each length-delimited
// field is taken: as a nested message inside a limit, as a text, as a packed run or skipped.
void Walk(Twin& twin, std::mt19937& random, int depth) {
  while (twin.going()) {
    const std::uint32_t tag = twin.Tag();
    if (tag == 0 || !twin.going()) return;
    const int how = static_cast<int>(random() % 4);
    switch (wire::GetTagWireType(tag)) {
      case wire::WIRETYPE_VARINT:
        how == 0 ? twin.SkipField(tag) : twin.Varint64();
        break;
      case wire::WIRETYPE_FIXED32:
        how == 0 ? twin.SkipField(tag) : twin.Fixed32();
        break;
      case wire::WIRETYPE_FIXED64:
        how == 0 ? twin.SkipField(tag) : twin.Fixed64();
        break;
      case wire::WIRETYPE_LENGTH_DELIMITED: {
        if (how == 0) {
          twin.SkipField(tag);
          break;
        }
        std::uint32_t length = 0;
        if (!twin.Varint32(length)) return;
        // Lengths past the input or past INT_MAX are handed on as they are: the limits have
        // to clamp them the same way.
        const int asked = static_cast<int>(length);
        if (how == 1 || depth > 6) {
          twin.Text(asked);
        } else if (how == 2) {
          const WireReader::Limit outer = twin.Push(asked);
          Walk(twin, random, depth + 1);
          if (twin.going()) twin.Pop(outer);
        } else {
          const WireReader::Limit outer = twin.Push(asked);
          while (twin.going() && twin.BytesUntilLimit() > 0)
            random() % 2 ? twin.Varint64() : twin.Fixed32();
          if (twin.going()) twin.Pop(outer);
        }
        break;
      }
      default:
        twin.SkipField(tag);
        break;
    }
  }
}

// A random message: scalars, texts, nested messages, packed runs and groups.
void WriteMessage(WireWriter& out, std::mt19937& random, int depth) {
  const int fields = static_cast<int>(random() % 6);
  for (int i = 0; i < fields; ++i) {
    const int field = 1 + static_cast<int>(random() % (random() % 8 == 0 ? 3000 : 12));
    switch (random() % 6) {
      case 0:
        out.WriteInt32Field(field, static_cast<std::int32_t>(random()) >> (random() % 32));
        break;
      case 1:
        out.WriteFloatField(field, static_cast<float>(random() % 1000) / 7.0f);
        break;
      case 2:
        out.WriteStringField(field, std::string(random() % 40, 'a' + static_cast<char>(i)));
        break;
      case 3: {
        std::string inner;
        if (depth < 4) {
          WireWriter nested(inner);
          WriteMessage(nested, random, depth + 1);
        }
        out.WriteStringField(field, inner);
        break;
      }
      case 4:
        out.WriteTag(wire::MakeTag(field, wire::WIRETYPE_START_GROUP));
        out.WriteInt32Field(1, 5);
        out.WriteTag(wire::MakeTag(field, wire::WIRETYPE_END_GROUP));
        break;
      default:
        out.WriteTag(wire::MakeTag(field, wire::WIRETYPE_FIXED64));
        out.WriteLittleEndian32(static_cast<std::uint32_t>(random()));
        out.WriteLittleEndian32(static_cast<std::uint32_t>(random()));
        break;
    }
  }
}

// Damage of the kinds that reach a reader: cut short, bytes changed, runs of continuation
// bytes (varints that do not end), a header or length blown up.
void Damage(std::vector<std::uint8_t>& bytes, std::mt19937& random) {
  if (bytes.empty()) return;
  switch (random() % 5) {
    case 0:
      bytes.resize(random() % bytes.size());
      break;
    case 1:
      for (int i = 0; i < 3; ++i)
        bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
      break;
    case 2: {
      const std::size_t at = random() % bytes.size();
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), 3 + random() % 12, 0xff);
      break;
    }
    case 3:
      bytes[random() % bytes.size()] |= 0x80;
      break;
    default:
      break;  // left whole
  }
}

TEST(WireReaderTest, ReadsLikeTheLibrarysCodedStreamOnWholeAndDamagedInput) {
  std::mt19937 random(20270103);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    {
      WireWriter out(text);
      WriteMessage(out, random, 0);
    }
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    Damage(bytes, random);
    SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(bytes.size()) + " bytes");
    Twin twin(bytes);
    Walk(twin, random, 0);
    if (HasFailure()) return;  // one case is enough to look at
  }
}

TEST(WireReaderTest, FailedReadsStopWhereTheLibraryStops) {
  struct Case {
    const char* name;
    std::string bytes;
    int limit;  // pushed before reading; -1 for none
    bool (*read)(Twin&);
  };
  const std::vector<Case> cases = {
      {"VarintEndingPastTheLimit", "\x96\x96\x01", 2, [](Twin& t) { return t.Varint64(); }},
      {"OverlongVarint", std::string(11, '\xff') + "\x01", -1,
       [](Twin& t) { return t.Varint64(); }},
      {"OverlongVarintAtTheEnd", std::string(10, '\xff'), -1, [](Twin& t) { return t.Varint64(); }},
      {"OverlongHeader", std::string(12, '\x80') + "\x01", -1,
       [](Twin& t) { return t.Tag() != 0; }},
      {"HeaderRunningIntoTheLimit", "\x80\x80\x01", 2, [](Twin& t) { return t.Tag() != 0; }},
      {"HeaderWithHighBitsOnly", "\x80\x80\x80\x80\x80\x01", -1,
       [](Twin& t) { return t.Tag() != 0; }},
      {"ZeroHeader", std::string("\x00\x08", 2), -1, [](Twin& t) { return t.Tag() != 0; }},
      {"Fixed32PastTheLimit", "abcdef", 3, [](Twin& t) { return t.Fixed32(); }},
      {"Fixed64PastTheEnd", "abcdef", -1, [](Twin& t) { return t.Fixed64(); }},
      {"TextPastTheLimit", "abcdef", 4, [](Twin& t) { return t.Text(5); }},
      {"NegativeTextLength", "abcdef", -1, [](Twin& t) { return t.Text(-1); }},
      {"SkipPastTheEnd", "abcdef", -1, [](Twin& t) { return t.Skip(7); }},
      {"SkipPastTheLimit", "abcdef", 2, [](Twin& t) { return t.Skip(3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    Twin twin(bytes);
    if (c.limit >= 0) twin.Push(c.limit);
    EXPECT_FALSE(c.read(twin));
  }
}

}  // namespace
}  // namespace engine
