/*
 * Checks the table serializer against hand-written wire bytes, in both directions. Expected and
 * input bytes are spelled as hex text; Hex turns that text into reader input, and ToHex turns
 * written bytes back into text for comparison. WriteBody and ReadBody pass one message through the
 * serializer under the key GetKey gives for its type, while WriteTableBytes and ReadTableBytes
 * handle whole root tables. The cases pin down which fields are written, how repeated, unknown or
 * missing fields are read, and which malformed inputs must fail. A change to a key, a field number
 * or a field order shows up here as a byte mismatch.
 */
#include "game/data/brenvo_data_serializer.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::WireReader;
using engine::WireWriter;

// Splits on whitespace and reads each piece as base 16, so "0A 02" gives {10, 2} and an empty text
// gives no bytes. A piece that doesn't start as a number makes std::stoul throw, which fails the
// test.
std::vector<std::uint8_t> Hex(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  std::istringstream in(text);
  std::string byte;
  while (in >> byte) bytes.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
  return bytes;
}

// Writes uppercase pairs with one space between them, the same form the expected texts use, so
// results compare as plain strings and can be fed back to Hex.
std::string ToHex(const std::string& bytes) {
  std::string out;
  static const char* digits = "0123456789ABCDEF";
  // The loop variable must be unsigned: where char is signed, a byte such as FF would be negative
  // and c >> 4 would index before the digits.
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

template <class T>
std::string WriteBody(const T& message) {
  std::string bytes;
  {
    // The inner block ends the writer's life before bytes is returned, so the result doesn't
    // depend on when the writer hands over its output.
    WireWriter out(bytes);
    const engine::Status written =
        BrenvoDataSerializer().Serialize(BrenvoDataSerializer::GetKey<T>(), message, out);
    EXPECT_TRUE(written) << written.error();
  }
  return bytes;
}

// With no second argument the read starts from an empty std::any; passing an object makes the read
// merge into it. A failure is wrapped again because the serializer's result holds a std::any, not
// a T. std::any_cast throws if a successful read yields another type.
template <class T>
engine::Result<T> ReadBody(const std::vector<std::uint8_t>& bytes, std::any into = {}) {
  WireReader in(bytes);
  auto result =
      BrenvoDataSerializer().Deserialize(BrenvoDataSerializer::GetKey<T>(), std::move(into), in);
  if (!result.ok()) return engine::Fail(result.error());
  return std::any_cast<T>(std::move(*result));
}

// Tables and their records alternate from 0 to 7 and the entry types follow from 8 to 11.
// WriteCases repeats some of these keys as plain numbers, so reordering the list breaks both
// places. A type outside the list gives -1.
TEST(BrenvoDataSerializerTest, KeysFollowTheFixedTypeList) {
  EXPECT_EQ(BrenvoDataSerializer::GetKey<GAME_CONSTANT>(), 0);
  EXPECT_EQ(BrenvoDataSerializer::GetKey<GAME_CONSTANT_DATA>(), 1);
  EXPECT_EQ(BrenvoDataSerializer::GetKey<ITEMS>(), 2);
  EXPECT_EQ(BrenvoDataSerializer::GetKey<ITEMS_DATA>(), 3);
  EXPECT_EQ(BrenvoDataSerializer::GetKey<ITEMS_TYPE>(), 4);
  EXPECT_EQ(BrenvoDataSerializer::GetKey<ITEMS_TYPE_DATA>(), 5);
  EXPECT_EQ(BrenvoDataSerializer::GetKey<LEVEL>(), 6);
  EXPECT_EQ(BrenvoDataSerializer::GetKey<LEVEL_DATA>(), 7);
  EXPECT_EQ(BrenvoDataSerializer::GetKey<GAME_CONSTANT_ENTRY>(), 8);
  EXPECT_EQ(BrenvoDataSerializer::GetKey<ITEMS_ENTRY>(), 9);
  EXPECT_EQ(BrenvoDataSerializer::GetKey<ITEMS_TYPE_ENTRY>(), 10);
  EXPECT_EQ(BrenvoDataSerializer::GetKey<LEVEL_ENTRY>(), 11);
  EXPECT_EQ(BrenvoDataSerializer::GetKey<int>(), -1);
  EXPECT_EQ(BrenvoDataSerializer::GetKey<TableDict<LEVEL_DATA>>(), -1);
}

// ---- writing: exact bytes ----

struct WriteCase {
  const char* name;
  std::any message;
  // Must be the key of the type held in message, because the std::any hides that type from the
  // compiler.
  int key;
  const char* bytes;
};

// The texts stay absent, so a written level shows just its four number fields: ID after 08,
// NEXT_ID after 20, an unset number after 28 and INDEX after 30.
LEVEL_DATA LevelWith(std::int32_t id, std::int32_t next, std::int32_t index) {
  LEVEL_DATA level;
  level.ID = id;
  level.NEXT_ID = next;
  level.INDEX = index;
  return level;
}

// A header byte is the field number times 8 plus the wire type: 08 is field 1 as a varint, 12 is
// field 2 with a length, and 25 is field 4 as four fixed bytes. Numbers are written even when
// zero, while an absent text leaves no trace.
std::vector<WriteCase> WriteCases() {
  ITEMS_DATA emptyVsAbsent;
  emptyVsAbsent.ID = 1;
  emptyVsAbsent.DESCRIPTION = "";  // NAME stays absent: no field 2 at all
  GAME_CONSTANT_DATA arrays;
  arrays.INT_ARRAY = {1, 2};
  arrays.FLOAT_ARRAY = {1.0f};
  // The absent middle element is dropped, not written as empty, so the bytes hold just "a" and "b"
  // and reading them back would give two elements.
  arrays.STRING_ARRAY = {std::string("a"), std::nullopt, std::string("b")};
  ITEMS_TYPE_DATA type;
  // 300 needs two varint bytes: its low seven bits are 2C, which becomes AC with the continuation
  // bit, and the remaining bits give 02.
  type.ID = 300;
  type.NAME = "ab";
  LEVEL ordered;  // insertion order, not key order
  ordered.Para.Add(9, LevelWith(9, 0, 0));
  // An entry without a record is written as its key alone, 0A 02 08 03.
  ordered.Para.Add(3, std::nullopt);
  // An entry serialized by itself has no 0A header or length in front; those belong to the table
  // that contains it.
  LEVEL_ENTRY entry{5, LevelWith(5, 0, 0)};
  return {
      {"ZeroFieldsAreWritten", GAME_CONSTANT_DATA{}, 1, "08 00 18 00 25 00 00 00 00"},
      {"EmptyTextWrittenAbsentTextNot", emptyVsAbsent, 3, "08 01 1A 00 20 00 28 00"},
      {"ArraysUnpackedAbsentElementsSkipped", arrays, 1,
       "08 00 18 00 25 00 00 00 00 30 01 30 02 3D 00 00 80 3F 42 01 61 42 01 62"},
      {"TwoByteVarintAndText", type, 5, "08 AC 02 12 02 61 62"},
      {"NegativeIntsTakeTenBytes", LevelWith(1, -1, -2), 7,
       "08 01 20 FF FF FF FF FF FF FF FF FF 01 28 00 30 FE FF FF FF FF FF FF FF FF 01"},
      {"TableEntriesInInsertionOrder", ordered, 6,
       "0A 0C 08 09 12 08 08 09 20 00 28 00 30 00 0A 02 08 03"},
      {"EntryBody", entry, 11, "08 05 12 08 08 05 20 00 28 00 30 00"},
      {"EmptyTableIsEmptyFile", ITEMS{}, 2, ""},
  };
}

TEST(BrenvoDataSerializerTest, WritesExactBytes) {
  for (const auto& c : WriteCases()) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    {
      WireWriter out(bytes);
      EXPECT_TRUE(BrenvoDataSerializer().Serialize(c.key, c.message, out));
    }
    EXPECT_EQ(ToHex(bytes), c.bytes);
  }
}

// Both routes must give the same bytes. The leading 0A is field 1 with a length, the header that
// opens a table entry.
TEST(BrenvoDataSerializerTest, RootTableWritingMatchesSerialize) {
  LEVEL table;
  table.Para.Add(3010101, LevelWith(3010101, 3010102, 1));
  EXPECT_EQ(WriteTableBytes(table), WriteBody(table));
  EXPECT_EQ(ToHex(WriteTableBytes(table)).substr(0, 2), "0A");
}

// The key asks for LEVEL_DATA but the object is ITEMS_DATA. The type must be checked before the
// first byte goes out, or a failed call would leave partial output.
TEST(BrenvoDataSerializerTest, WrongObjectTypeWritesNothingAndFails) {
  std::string bytes;
  std::string error;
  {
    WireWriter out(bytes);
    const engine::Status written = BrenvoDataSerializer().Serialize(
        BrenvoDataSerializer::GetKey<LEVEL_DATA>(), ITEMS_DATA{}, out);
    EXPECT_FALSE(written);
    error = written.error();
  }
  EXPECT_NE(error.find("unexpected subtype"), std::string::npos) << error;
  EXPECT_TRUE(bytes.empty());
}

// 12 is one past the last listed key and -1 is what GetKey returns for an unlisted type. Both
// count as success: writing adds nothing, and reading returns an empty std::any without moving the
// reader.
TEST(BrenvoDataSerializerTest, UnlistedKeysDoNothing) {
  std::string bytes;
  {
    WireWriter out(bytes);
    EXPECT_TRUE(BrenvoDataSerializer().Serialize(12, LEVEL_DATA{}, out));
    EXPECT_TRUE(BrenvoDataSerializer().Serialize(-1, LEVEL_DATA{}, out));
  }
  EXPECT_TRUE(bytes.empty());
  const auto input = Hex("08 01");
  WireReader in(input);
  auto result = BrenvoDataSerializer().Deserialize(12, {}, in);
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result->has_value());
  EXPECT_EQ(in.CurrentPosition(), 0);
}

// ---- reading ----

TEST(BrenvoDataSerializerTest, ReadsRecordFieldRules) {
  struct Case {
    const char* name;
    const char* bytes;
    GAME_CONSTANT_DATA expected;
  };
  // Starts from a default record and applies the changes, so a case names just the fields that its
  // bytes should alter.
  auto make = [](auto fill) {
    GAME_CONSTANT_DATA d;
    fill(d);
    return d;
  };
  // Number arrays are accepted packed, as one block with a length, or unpacked, with one header
  // per element. In VarintKeepsLow32Bits the bytes 80 80 80 80 10 encode 2 to the power 32, whose
  // low 32 bits are zero, so the record equals the default. The unknown fields are numbers 9 to 13
  // and include a group running from 6B to 6C; the final 08 09 shows that reading resumes at the
  // right byte.
  const std::vector<Case> cases = {
      {"NoFieldsGivesDefaults", "", GAME_CONSTANT_DATA{}},
      {"PackedIntArray", "32 02 01 02", make([](auto& d) {
         d.INT_ARRAY = {1, 2};
       })},
      {"UnpackedIntArray", "30 01 30 02", make([](auto& d) {
         d.INT_ARRAY = {1, 2};
       })},
      {"SeparatedRunsConcatenate", "30 05 32 02 01 02 08 07 30 03", make([](auto& d) {
         // The elements arrive as 5 unpacked, then 1 and 2 packed, then 3 after an unrelated ID
         // field. The later runs append rather than replace.
         d.ID = 7;
         d.INT_ARRAY = {5, 1, 2, 3};
       })},
      {"PackedFloatArray", "3A 08 00 00 80 3F 00 00 00 40", make([](auto& d) {
         // The block length counts bytes, not elements: 8 bytes are two floats.
         d.FLOAT_ARRAY = {1.0f, 2.0f};
       })},
      {"UnpackedFloatArray", "3D 00 00 80 3F", make([](auto& d) { d.FLOAT_ARRAY = {1.0f}; })},
      {"EmptyPackedBlock", "32 00", GAME_CONSTANT_DATA{}},
      {"StringArrayOccurrences", "42 01 61 42 00 42 01 62", make([](auto& d) {
         // 42 00 is an empty element, which keeps its place between "a" and "b".
         d.STRING_ARRAY = {std::string("a"), std::string(""), std::string("b")};
       })},
      {"LastScalarWins", "08 01 08 02 25 00 00 80 3F 25 00 00 00 40", make([](auto& d) {
         d.ID = 2;
         d.FLOAT_VALUE = 2.0f;
       })},
      {"LastTextWins", "12 03 61 62 63 12 01 78", make([](auto& d) { d.DESCRIPTION = "x"; })},
      {"EmptyTextIsPresent", "2A 00", make([](auto& d) { d.STRING_VALUE = ""; })},
      {"NegativeTenByteVarint", "18 FF FF FF FF FF FF FF FF FF 01",
       make([](auto& d) { d.INT_VALUE = -1; })},
      {"VarintKeepsLow32Bits", "18 80 80 80 80 10", GAME_CONSTANT_DATA{}},
      {"UnknownFieldsOfEveryWireTypeSkipped",
       "48 07 52 01 78 59 01 02 03 04 05 06 07 08 65 01 02 03 04 6B 08 01 6C 08 09",
       make([](auto& d) { d.ID = 9; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = ReadBody<GAME_CONSTANT_DATA>(Hex(c.bytes));
    // Must stop here on failure, since the next line dereferences the result.
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(*result, c.expected);
  }
}

TEST(BrenvoDataSerializerTest, AbsentAndEmptyTextsSurviveARoundTrip) {
  ITEMS_DATA item;
  item.ID = 2010101;
  item.NAME = "";
  item.ICON = "icon_coin";
  // Going through hex text turns the written string into the byte vector that the reader takes.
  auto back = ReadBody<ITEMS_DATA>(Hex(ToHex(WriteBody(item))));
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(*back, item);
  EXPECT_TRUE(back->NAME.has_value());
  EXPECT_FALSE(back->DESCRIPTION.has_value());
}

TEST(BrenvoDataSerializerTest, DeserializeMergesIntoTheGivenObject) {
  LEVEL_DATA given;
  given.NAME = "kept";
  given.INDEX = 4;
  // The bytes carry just ID 5 and INDEX 6, so INDEX changes from 4 to 6 and NAME, which they don't
  // mention, keeps its given value.
  auto result = ReadBody<LEVEL_DATA>(Hex("08 05 30 06"), given);
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result->ID, 5);
  EXPECT_EQ(result->INDEX, 6);
  EXPECT_EQ(result->NAME, "kept");

  auto wrong = ReadBody<LEVEL_DATA>(Hex("08 05"), ITEMS_DATA{});
  EXPECT_FALSE(wrong.ok());
  EXPECT_NE(wrong.error().find("unexpected subtype"), std::string::npos) << wrong.error();
}

TEST(BrenvoDataSerializerTest, ReadsTables) {
  struct Case {
    const char* name;
    const char* bytes;
    // The key and the record's own ID are listed apart because neither is derived from the other:
    // an entry without a key gets 0 even when its record says 5. An empty second value means that
    // the entry had no record.
    std::vector<std::pair<std::int32_t, std::optional<std::int32_t>>> expected;  // key, ID
  };
  // Lengths nest: in 0A 06 08 09 12 02 08 09 the entry has 6 bytes, made of key 9 and a 2-byte
  // record whose ID is 9.
  const std::vector<Case> cases = {
      {"EmptyFile", "", {}},
      {"FileOrderKept", "0A 06 08 09 12 02 08 09 0A 06 08 03 12 02 08 03", {{9, 9}, {3, 3}}},
      {"UnknownRootFieldSkipped", "12 03 61 62 63 0A 06 08 09 12 02 08 09 18 01", {{9, 9}}},
      {"UnknownFieldInsideRecordSkipped", "0A 08 08 09 12 04 58 07 08 09", {{9, 9}}},
      {"UnknownFieldInsideEntrySkipped", "0A 08 08 09 1A 00 12 02 08 09", {{9, 9}}},
      {"EntryWithoutRecord", "0A 02 08 04", {{4, std::nullopt}}},
      {"EntryWithoutKeyUsesZero", "0A 04 12 02 08 05", {{0, 5}}},
      {"EmptyEntry", "0A 00", {{0, std::nullopt}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = ReadTableBytes<LEVEL>(Hex(c.bytes));
    ASSERT_TRUE(result.ok()) << result.error();
    std::vector<std::pair<std::int32_t, std::optional<std::int32_t>>> got;
    for (const auto& [key, value] : result->Para)
      got.emplace_back(key, value ? std::optional(value->ID) : std::nullopt);
    EXPECT_EQ(got, c.expected);
  }
}

TEST(BrenvoDataSerializerTest, SecondRecordFieldOfAnEntryMerges) {
  // The 10-byte entry holds key 5 and two records, one with ID 5 and one with NEXT_ID 7. The
  // second adds to the first instead of starting afresh, so both values survive.
  auto result = ReadTableBytes<LEVEL>(Hex("0A 0A 08 05 12 02 08 05 12 02 20 07"));
  ASSERT_TRUE(result.ok()) << result.error();
  const auto* level = result->Para.Find(5);
  ASSERT_NE(level, nullptr);
  // Finding the key isn't enough, since an entry may exist without a record.
  ASSERT_TRUE(level->has_value());
  EXPECT_EQ((*level)->ID, 5);
  EXPECT_EQ((*level)->NEXT_ID, 7);
}

TEST(BrenvoDataSerializerTest, MalformedInputFailsTheWholeRead) {
  struct Case {
    const char* name;
    const char* bytes;
    const char* error;
  };
  // In RecordLongerThanItsEntry the record claims 5 bytes while its entry has 2 left; enough input
  // follows, so the limit tested is the entry's end, not the input's. HugeLength claims 4294967295
  // bytes, which would be -1 in a signed 32-bit number and must still be refused. OverlongVarint
  // runs to eleven bytes, one beyond the ten a 64-bit value can need.
  const std::vector<Case> cases = {
      {"DuplicateKey", "0A 02 08 05 0A 02 08 06 0A 02 08 05", "duplicate key 5 in LEVEL"},
      {"TruncatedVarint", "0A 02 08 FF", "truncated or overlong varint"},
      {"OverlongVarint", "0A 0C 08 FF FF FF FF FF FF FF FF FF FF 01", "varint"},
      {"TruncatedEntryLength", "0A 05 08 01", "past the end"},
      {"TruncatedRecordLength", "0A 04 12 05 08 01", "past the end"},
      {"RecordLongerThanItsEntry", "0A 04 12 05 08 01 08 02 08 03", "past the end"},
      {"HugeLength", "0A FF FF FF FF 0F", "past the end"},
      {"TruncatedText", "0A 05 12 03 12 05 61", "truncated text"},
      {"TextWithVarintWireType", "0A 04 12 02 10 01", "field 2 of LEVEL_DATA has wire type 0"},
      {"IntWithFixed32WireType", "0A 07 12 05 0D 01 00 00 00", "field 1 of LEVEL_DATA"},
      {"KeyWithWrongWireType", "0A 02 0A 00", "field 1 of LEVEL entry"},
      {"EntryNotLengthDelimited", "08 05", "field 1 of LEVEL has wire type 0"},
      {"FieldNumberZero", "00", "malformed field header"},
      {"FieldNumberZeroWithWireType", "02 00", "field number 0"},
      {"LoneEndGroup", "1C", "cannot skip field 3"},
      {"InvalidWireType", "1F", "cannot skip field 3"},
      {"UnknownFieldTruncated", "1A 05 61", "cannot skip field 3"},
      {"TruncatedFieldHeader", "0A 02 08 01 80", "malformed field header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = ReadTableBytes<LEVEL>(Hex(c.bytes));
    EXPECT_FALSE(result.ok());
    // Matches part of the message, so the wording around it may change, but the byte position must
    // stay in it.
    EXPECT_NE(result.error().find(c.error), std::string::npos) << result.error();
    EXPECT_NE(result.error().find(" at byte "), std::string::npos) << result.error();
  }
}

TEST(BrenvoDataSerializerTest, MalformedArraysFail) {
  // 3A 03 announces three bytes, too few for one float. 35 and 45 give the int and text arrays
  // four-byte elements, a wire type that neither accepts.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"3A 03 00 00 80", "truncated fixed32"},
      {"32 02 01", "past the end"},
      {"32 01 FF", "varint"},
      {"35 00 00 80 3F", "field 6 of GAME_CONSTANT_DATA has wire type 5"},
      {"3D 00 00", "truncated fixed32"},
      {"45 00 00 00 00", "field 8 of GAME_CONSTANT_DATA has wire type 5"},
  };
  for (const auto& [bytes, error] : cases) {
    SCOPED_TRACE(bytes);
    auto result = ReadBody<GAME_CONSTANT_DATA>(Hex(bytes));
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find(error), std::string::npos) << result.error();
  }
}

TEST(BrenvoDataSerializerTest, EveryTableRoundTrips) {
  GAME_CONSTANT constants;
  GAME_CONSTANT_DATA c;
  c.ID = -7;
  c.DESCRIPTION = "d";
  // The extremes check sign extension: a negative int is widened to 64 bits when written and must
  // come back from its low 32 bits.
  c.INT_VALUE = INT32_MIN;
  c.FLOAT_VALUE = -0.5f;
  c.STRING_VALUE = "";
  c.INT_ARRAY = {0, -1, INT32_MAX};
  c.FLOAT_ARRAY = {0.25f, 3.0e38f};
  // Holds no absent element, because writing would drop it and the tables would then differ.
  c.STRING_ARRAY = {std::string("x"), std::string("")};
  constants.Para.Add(c.ID, c);
  // The entry without a record must come back as such, not as a default record.
  constants.Para.Add(0, std::nullopt);
  auto back = ReadTableBytes<GAME_CONSTANT>(Hex(ToHex(WriteTableBytes(constants))));
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(*back, constants);

  ITEMS_TYPE types;
  ITEMS_TYPE_DATA t;
  t.ID = 1;
  t.NAME = "\xe9\x87\x91\xe5\xb8\x81";  // UTF-8 text kept byte for byte
  t.COMMENT = "c";
  types.Para.Add(1, t);
  auto typesBack = ReadTableBytes<ITEMS_TYPE>(Hex(ToHex(WriteTableBytes(types))));
  ASSERT_TRUE(typesBack.ok()) << typesBack.error();
  EXPECT_EQ(*typesBack, types);
}

}  // namespace
}  // namespace game
