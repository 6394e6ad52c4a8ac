/*
 * Pins the wire encoding from both sides: WireWriter's output is compared with hand-written bytes
 * and with the size helpers in wire, and WireReader is run over such bytes. Data leaves the writer
 * in a std::string and enters the reader as a byte vector. A tag is the field number shifted left
 * by three with the wire type in the low three bits, so the literals can be checked by hand.
 * ReadTag answers 0 for both a finished and a broken message, and ConsumedEntireMessage tells the
 * two apart.
 */
#include "engine/data/wire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/wire_reader.h"
#include "engine/data/wire_writer.h"

namespace engine {
namespace {

// Keeps zero bytes when given a std::string that has them. A plain literal is cut at its first
// zero on conversion, so such cases must build the string with an explicit length.
std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Takes a plain function pointer, so the lambdas passed in cannot capture. The inner scope
// destroys the writer before the string is returned, which leaves nothing for its destructor to
// change afterwards.
std::string Written(void (*write)(WireWriter&)) {
  std::string bytes;
  {
    WireWriter out(bytes);
    write(out);
  }
  return bytes;
}

TEST(WireTest, WriterBytesAndSizesAgree) {
  struct Case {
    const char* name;
    void (*write)(WireWriter&);
    std::string bytes;
    std::size_t predicted;
  };
  // 300 splits into seven-bit groups, low group first: 0x2C with the continuation bit is 0xAC,
  // then 0x02. A negative int32 is sign-extended to 64 bits and takes ten bytes. Field 16 no
  // longer fits a one-byte tag: 16 * 8 + 2 = 130, written 0x82 0x01. "ab" stands in its own
  // literal because a and b are hex digits and would join the escape before them.
  const std::vector<Case> cases = {
      {"SmallInt", [](WireWriter& w) { w.WriteInt32Field(1, 5); }, "\x08\x05",
       wire::TagSize(1) + wire::Int32Size(5)},
      {"TwoByteVarint", [](WireWriter& w) { w.WriteInt32Field(2, 300); }, "\x10\xAC\x02",
       wire::TagSize(2) + wire::Int32Size(300)},
      {"NegativeTakesTen", [](WireWriter& w) { w.WriteInt32Field(1, -1); },
       std::string("\x08\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01", 11),
       wire::TagSize(1) + wire::Int32Size(-1)},
      {"FloatBits", [](WireWriter& w) { w.WriteFloatField(3, 1.0f); },
       std::string("\x1D\x00\x00\x80\x3F", 5), wire::TagSize(3) + 4},
      {"Text", [](WireWriter& w) { w.WriteStringField(16, "ab"); },
       "\x82\x01\x02"
       "ab",
       wire::LengthDelimitedSize(16, 2)},
      {"EmptyText", [](WireWriter& w) { w.WriteStringField(1, ""); }, std::string("\x0A\x00", 2),
       wire::LengthDelimitedSize(1, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = Written(c.write);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(bytes.size(), c.predicted);
  }
}

TEST(WireTest, WriterAppendsToWhatTheTextHolds) {
  std::string bytes = "xy";
  {
    WireWriter out(bytes);
    out.WriteVarint32(1);
  }
  EXPECT_EQ(bytes, std::string("xy\x01"));
}

TEST(WireTest, ReadsWhatTheWriterWrote) {
  std::string bytes;
  {
    WireWriter out(bytes);
    out.WriteInt32Field(1, -7);
    out.WriteFloatField(2, 2.5f);
    out.WriteStringField(3, "text");
  }
  const auto input = Bytes(bytes);
  WireReader in(input);
  std::uint64_t varint = 0;
  std::uint32_t fixed = 0;
  std::uint32_t length = 0;
  std::string text;
  EXPECT_EQ(in.ReadTag(), wire::MakeTag(1, wire::WIRETYPE_VARINT));
  ASSERT_TRUE(in.ReadVarint64(varint));
  // The value was widened to 64 bits when written, so it is read as 64 bits and narrowed back to
  // -7.
  EXPECT_EQ(static_cast<std::int32_t>(varint), -7);
  EXPECT_EQ(in.ReadTag(), wire::MakeTag(2, wire::WIRETYPE_FIXED32));
  ASSERT_TRUE(in.ReadLittleEndian32(fixed));
  // 2.5 is 1.25 * 2^1: exponent field 128 and mantissa 0x200000 give 0x40200000.
  EXPECT_EQ(fixed, 0x40200000u);
  EXPECT_EQ(in.ReadTag(), wire::MakeTag(3, wire::WIRETYPE_LENGTH_DELIMITED));
  ASSERT_TRUE(in.ReadVarint32(length));
  ASSERT_TRUE(in.ReadString(text, static_cast<int>(length)));
  EXPECT_EQ(text, "text");
  EXPECT_EQ(in.ReadTag(), 0u);
  EXPECT_TRUE(in.ConsumedEntireMessage());
  EXPECT_EQ(in.CurrentPosition(), static_cast<int>(bytes.size()));
}

TEST(WireTest, LimitsEndAMessageAndClampToTheEnclosingOne) {
  const auto bytes = Bytes("\x08\x01\x10\x02\x18\x03");
  WireReader in(bytes);
  EXPECT_EQ(in.BytesUntilLimit(), 6);  // the span's end is the first limit
  // Four bytes cover the first two of the three two-byte fields. The returned value is what
  // PopLimit needs to restore the limit that was in force before.
  const auto outer = in.PushLimit(4);
  const auto inner = in.PushLimit(100);  // cannot reach past the outer limit
  EXPECT_EQ(in.BytesUntilLimit(), 4);
  std::uint64_t value = 0;
  EXPECT_EQ(in.ReadTag(), wire::MakeTag(1, wire::WIRETYPE_VARINT));
  EXPECT_TRUE(in.ReadVarint64(value));
  EXPECT_EQ(in.ReadTag(), wire::MakeTag(2, wire::WIRETYPE_VARINT));
  EXPECT_TRUE(in.ReadVarint64(value));
  // The reader stands at byte 4, on the limit, so the tag waiting there is not read yet.
  EXPECT_EQ(in.ReadTag(), 0u);
  EXPECT_TRUE(in.ConsumedEntireMessage());
  // Limits come off in reverse order of pushing. Popping the outer one last brings the span's end
  // back, and the third field becomes readable.
  in.PopLimit(inner);
  in.PopLimit(outer);
  EXPECT_EQ(in.ReadTag(), wire::MakeTag(3, wire::WIRETYPE_VARINT));
}

TEST(WireTest, MalformedHeaderIsNotTheEndOfTheMessage) {
  const auto bytes = Bytes("\x80");  // a varint that never ends
  WireReader in(bytes);
  EXPECT_EQ(in.ReadTag(), 0u);
  EXPECT_FALSE(in.ConsumedEntireMessage());
}

TEST(WireTest, SkipFieldStepsOverEveryWireTypeAndRefusesBrokenOnes) {
  struct Case {
    const char* name;
    std::string bytes;  // one field, header included
    bool skipped;
    int position;  // where the reader stands after a successful skip
  };
  // Group bytes end in wire type 3 for a start and 4 for an end: 0x0B opens group 1, 0x0C closes
  // it, while 0x14 closes group 2 and so cannot match. Nesting is allowed down to 100 groups, and
  // the 101st is refused even though its end markers are all present.
  const std::vector<Case> cases = {
      {"Varint", "\x08\x96\x01", true, 3},
      {"Fixed64", std::string("\x09\x01\x02\x03\x04\x05\x06\x07\x08", 9), true, 9},
      {"LengthDelimited",
       "\x0A\x03"
       "abc",
       true, 5},
      {"Fixed32", std::string("\x0D\x00\x00\x00\x00", 5), true, 5},
      {"Group", "\x0B\x10\x01\x1B\x1C\x0C", true, 6},  // group 1 holding field 2 and group 3
      {"TruncatedVarint", "\x08\x96", false, 0},
      {"TruncatedFixed32", "\x0D\x00\x00", false, 0},
      {"LengthPastTheEnd",
       "\x0A\x05"
       "ab",
       false, 0},
      {"GroupEndedByAnotherNumber", "\x0B\x14", false, 0},
      {"GroupNeverEnded", "\x0B\x10\x01", false, 0},
      {"LoneGroupEnd", "\x0C", false, 0},
      {"WireTypeSix", "\x0E", false, 0},
      {"TooDeep", std::string(101, '\x0B') + std::string(101, '\x0C'), false, 0},
      {"DeepButAllowed", std::string(100, '\x0B') + std::string(100, '\x0C'), true, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bytes = Bytes(c.bytes);
    WireReader in(bytes);
    const std::uint32_t tag = in.ReadTag();
    // The headers are well formed even in the broken cases, so a refusal below comes from
    // SkipField itself.
    ASSERT_NE(tag, 0u);
    EXPECT_EQ(in.SkipField(tag), c.skipped);
    // The position is only promised after a successful skip; the zeros in the failing cases are
    // fillers.
    if (c.skipped) {
      EXPECT_EQ(in.CurrentPosition(), c.position);
    }
  }
}

}  // namespace
}  // namespace engine
