#include "game/data/brenvo_data_serializer.h"

#include <array>
#include <climits>
#include <cstring>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "game/data/table_fields.h"

namespace game {
namespace {

namespace wire = engine::wire;
using engine::WireWriter;
using WireType = wire::WireType;

// Position in this list is the type's key; the order is part of the file format's contract
// with older tools, so only ever append.
using KnownTypes =
    std::tuple<GAME_CONSTANT, GAME_CONSTANT_DATA, ITEMS, ITEMS_DATA, ITEMS_TYPE, ITEMS_TYPE_DATA,
               LEVEL, LEVEL_DATA, GAME_CONSTANT_ENTRY, ITEMS_ENTRY, ITEMS_TYPE_ENTRY, LEVEL_ENTRY>;
static_assert(std::tuple_size_v<KnownTypes> == BrenvoDataSerializer::kKeyCount);

template <class T>
struct IsEntry : std::false_type {};
template <class R>
struct IsEntry<TableEntry<R>> : std::true_type {};

template <class T>
concept Table = requires(T t) {
  typename T::Record;
  t.Para;
};

// Every table, record and entry type names itself (kName), for error messages.
template <class T>
constexpr const char* kTypeName = T::kName;

// ---- writing ----

// Arrays are written unpacked, one field per element (older readers of these files expect that
// form), so a writing visitor handles an array as its elements one by one.
template <class Visitor>
struct ElementwiseArrays {
  void Int32Array(int f, const char* n, const std::vector<std::int32_t>& v) {
    for (auto x : v) self().Int32(f, n, x);
  }
  void FloatArray(int f, const char* n, const std::vector<float>& v) {
    for (auto x : v) self().Float(f, n, x);
  }
  void TextArray(int f, const char* n, const std::vector<TableText>& v) {
    for (const auto& x : v) self().Text(f, n, x);
  }

 private:
  Visitor& self() { return static_cast<Visitor&>(*this); }
};

// Byte count of a record's body, so the enclosing entry can be length-prefixed up front.
struct SizeVisitor : ElementwiseArrays<SizeVisitor> {
  std::size_t size = 0;
  void Int32(int f, const char*, std::int32_t v) { size += wire::TagSize(f) + wire::Int32Size(v); }
  void Float(int f, const char*, float) { size += wire::TagSize(f) + 4; }
  void Text(int f, const char*, const TableText& v) {
    if (v) size += wire::LengthDelimitedSize(f, v->size());
  }
};

struct WriteVisitor : ElementwiseArrays<WriteVisitor> {
  explicit WriteVisitor(WireWriter& o) : out(o) {}
  WireWriter& out;
  void Int32(int f, const char*, std::int32_t v) { out.WriteInt32Field(f, v); }
  void Float(int f, const char*, float v) { out.WriteFloatField(f, v); }
  void Text(int f, const char*, const TableText& v) {
    if (v) out.WriteStringField(f, *v);
  }
};

template <class Record>
std::size_t RecordSize(const Record& record) {
  SizeVisitor v;
  VisitFields(record, v);
  return v.size;
}

template <class Record>
void WriteRecord(WireWriter& out, const Record& record) {
  WriteVisitor v{out};
  VisitFields(record, v);
}

template <class Record>
void WriteEntryBody(WireWriter& out, std::int32_t key, const std::optional<Record>& value,
                    std::size_t recordSize) {
  out.WriteInt32Field(1, key);
  if (!value) return;
  out.WriteTag(wire::MakeTag(2, wire::WIRETYPE_LENGTH_DELIMITED));
  out.WriteVarint32(static_cast<std::uint32_t>(recordSize));
  WriteRecord(out, *value);
}

template <class Record>
void WriteEntry(WireWriter& out, std::int32_t key, const std::optional<Record>& value) {
  const std::size_t recordSize = value ? RecordSize(*value) : 0;
  const std::size_t entrySize = wire::TagSize(1) + wire::Int32Size(key) +
                                (value ? wire::LengthDelimitedSize(2, recordSize) : 0);
  out.WriteTag(wire::MakeTag(1, wire::WIRETYPE_LENGTH_DELIMITED));
  out.WriteVarint32(static_cast<std::uint32_t>(entrySize));
  WriteEntryBody(out, key, value, recordSize);
}

template <class T>
void WriteMessage(WireWriter& out, const T& message) {
  if constexpr (Table<T>) {
    for (const auto& [key, value] : message.Para) WriteEntry(out, key, value);
  } else if constexpr (IsEntry<T>::value) {
    WriteEntryBody(out, message.key, message.value, message.value ? RecordSize(*message.value) : 0);
  } else {
    WriteRecord(out, message);
  }
}

// ---- reading ----

// Wraps the input with the first error met; every error names the byte where it happened.
class CheckedReader {
 public:
  explicit CheckedReader(engine::WireReader& in) : in_(in) {}

  engine::WireReader& in() { return in_; }
  const std::string& error() const { return error_; }

  // Keeps the first error, naming the byte where it happened; always false. Out of line, as
  // every failure path is.
  [[gnu::noinline]] bool Fail(std::string_view what) {
    if (error_.empty())
      error_ = std::string(what) + " at byte " + std::to_string(in_.CurrentPosition());
    return false;
  }

  // The next field header, or 0 at the end of the current message.
  bool NextTag(std::uint32_t& tag) {
    tag = in_.ReadTag();
    if (tag != 0) {
      if (wire::GetTagFieldNumber(tag) == 0) return Fail("field header with field number 0");
      return true;
    }
    return in_.ConsumedEntireMessage() || Fail("malformed field header");
  }

  bool Skip(std::uint32_t tag) {
    if (in_.SkipField(tag)) return true;
    return Fail("cannot skip field " + std::to_string(wire::GetTagFieldNumber(tag)) +
                " with wire type " + std::to_string(wire::GetTagWireType(tag)));
  }

  bool ExpectWireType(WireType actual, WireType expected, int field, const char* type) {
    return actual == expected || WrongWireType(actual, expected, field, type);
  }

  bool ReadInt32(std::int32_t& out) {
    std::uint64_t v = 0;
    if (!in_.ReadVarint64(v)) return Fail("truncated or overlong varint");
    out = static_cast<std::int32_t>(v);  // int32 keeps the low 32 bits, as the format says
    return true;
  }

  bool ReadFloat(float& out) {
    std::uint32_t bits = 0;
    if (!in_.ReadLittleEndian32(bits)) return Fail("truncated fixed32");
    std::memcpy(&out, &bits, sizeof out);
    return true;
  }

  bool ReadText(TableText& out) {
    std::uint32_t length = 0;
    if (!in_.ReadVarint32(length)) return Fail("truncated length");
    if (length > static_cast<std::uint32_t>(INT_MAX)) return Fail("text length too large");
    std::span<const std::uint8_t> bytes;
    if (!in_.ReadBytes(static_cast<int>(length), bytes)) return Fail("truncated text");
    // Built where it is kept, straight from the input; a later occurrence of the field wins.
    const char* text = reinterpret_cast<const char*>(bytes.data());
    if (out) {
      out->assign(text, bytes.size());
    } else {
      out.emplace(text, bytes.size());
    }
    return true;
  }

  // Reads a length-delimited block with `body`, which must stop exactly at its end.
  template <class Body>
  bool ReadBlock(Body&& body) {
    std::uint32_t length = 0;
    if (!in_.ReadVarint32(length)) return Fail("truncated length");
    // The stream silently clamps a nested limit to the enclosing one, so a block claiming
    // more bytes than its message holds has to be caught here.
    const int available = in_.BytesUntilLimit();
    const auto room =
        static_cast<std::uint32_t>(available >= 0 ? available : INT_MAX - in_.CurrentPosition());
    if (length > room) return Fail("length runs past the end of the input");
    const auto limit = in_.PushLimit(static_cast<int>(length));
    bool ok = body();
    if (ok && in_.BytesUntilLimit() != 0) ok = Fail("length runs past the end of the input");
    in_.PopLimit(limit);
    return ok;
  }

 private:
  engine::WireReader& in_;
  std::string error_;

  // Kept out of line, so the reading code that runs stays small.
  [[gnu::noinline]] bool WrongWireType(WireType actual, WireType expected, int field,
                                       const char* type) {
    return Fail("field " + std::to_string(field) + " of " + type + " has wire type " +
                std::to_string(actual) + ", expected " + std::to_string(expected));
  }
};

// Reads the one field whose number matches, if the record has it.
template <class Record>
struct FieldReader {
  CheckedReader& r;
  int field;
  WireType wire;
  bool matched = false;
  bool ok = true;

  bool Take(int f, WireType expected) {
    if (f != field || matched) return false;
    matched = true;
    ok = r.ExpectWireType(wire, expected, f, kTypeName<Record>);
    return ok;
  }
  void Int32(int f, const char*, std::int32_t& v) {
    if (Take(f, wire::WIRETYPE_VARINT)) ok = r.ReadInt32(v);
  }
  void Float(int f, const char*, float& v) {
    if (Take(f, wire::WIRETYPE_FIXED32)) ok = r.ReadFloat(v);
  }
  void Text(int f, const char*, TableText& v) {
    if (Take(f, wire::WIRETYPE_LENGTH_DELIMITED)) ok = r.ReadText(v);  // replaces the text
  }
  void Int32Array(int f, const char*, std::vector<std::int32_t>& v) {
    ReadArray(f, wire::WIRETYPE_VARINT, v, [this](std::int32_t& x) { return r.ReadInt32(x); });
  }
  void FloatArray(int f, const char*, std::vector<float>& v) {
    ReadArray(f, wire::WIRETYPE_FIXED32, v, [this](float& x) { return r.ReadFloat(x); });
  }
  void TextArray(int f, const char*, std::vector<TableText>& v) {
    if (Take(f, wire::WIRETYPE_LENGTH_DELIMITED)) ok = r.ReadText(v.emplace_back());
  }

  // Numeric arrays come packed (one block) or unpacked (one field per element); both append.
  template <class T, class ReadOne>
  void ReadArray(int f, WireType element, std::vector<T>& v, ReadOne readOne) {
    if (f != field || matched) return;
    matched = true;
    if (wire == element) {
      ok = readOne(v.emplace_back());
    } else if (wire == wire::WIRETYPE_LENGTH_DELIMITED) {
      ok = r.ReadBlock([&] {
        while (r.in().BytesUntilLimit() > 0)
          if (!readOne(v.emplace_back())) return false;
        return true;
      });
    } else {
      ok = r.ExpectWireType(wire, element, f, kTypeName<Record>);
    }
  }
};

template <class Record>
bool ReadRecord(CheckedReader& r, Record& record) {
  for (;;) {
    std::uint32_t tag = 0;
    if (!r.NextTag(tag)) return false;
    if (tag == 0) return true;
    FieldReader<Record> fields{r, wire::GetTagFieldNumber(tag), wire::GetTagWireType(tag)};
    VisitFields(record, fields);
    if (!fields.matched) {
      if (!r.Skip(tag)) return false;
    } else if (!fields.ok) {
      return false;
    }
  }
}

// One map entry: its key and, when field 2 is there, its record.
template <class Record>
bool ReadEntry(CheckedReader& r, std::int32_t& key, std::optional<Record>& value) {
  for (;;) {
    std::uint32_t tag = 0;
    if (!r.NextTag(tag)) return false;
    if (tag == 0) return true;
    const int field = wire::GetTagFieldNumber(tag);
    const WireType wire = wire::GetTagWireType(tag);
    const char* type = kTypeName<TableEntry<Record>>;
    if (field == 1) {
      if (!r.ExpectWireType(wire, wire::WIRETYPE_VARINT, field, type) || !r.ReadInt32(key))
        return false;
    } else if (field == 2) {
      if (!r.ExpectWireType(wire, wire::WIRETYPE_LENGTH_DELIMITED, field, type)) return false;
      if (!value) value.emplace();  // a second field 2 merges into the first
      if (!r.ReadBlock([&] { return ReadRecord(r, *value); })) return false;
    } else if (!r.Skip(tag)) {
      return false;
    }
  }
}

// Reads the entries into the table's dictionary, each one in place at the dictionary's end.
template <Table T>
bool ReadTable(CheckedReader& r, T& table) {
  for (;;) {
    std::uint32_t tag = 0;
    if (!r.NextTag(tag)) return false;
    if (tag == 0) return true;
    if (wire::GetTagFieldNumber(tag) != 1) {
      if (!r.Skip(tag)) return false;
      continue;
    }
    if (!r.ExpectWireType(wire::GetTagWireType(tag), wire::WIRETYPE_LENGTH_DELIMITED, 1, T::kName))
      return false;
    auto& [key, value] = table.Para.AppendUnindexed();
    if (!r.ReadBlock([&] { return ReadEntry(r, key, value); })) {
      table.Para.DropLast();
      return false;
    }
    const std::int32_t read = key;
    if (!table.Para.IndexLast())
      return r.Fail("duplicate key " + std::to_string(read) + " in " + T::kName);
  }
}

template <class T>
bool ReadMessage(CheckedReader& r, T& message) {
  if constexpr (Table<T>) {
    return ReadTable(r, message);
  } else if constexpr (IsEntry<T>::value) {
    return ReadEntry(r, message.key, message.value);
  } else {
    return ReadRecord(r, message);
  }
}

// The number of entries (field 1) at the root of a table file, so its dictionary can make room
// for all of them before the read: one pass over the root's headers, stepping over each entry.
// At damaged bytes it stops with what it counted; the read proper then meets the fault and
// reports it. The count is at most half the bytes, so the room made stays in proportion.
std::size_t CountEntries(std::span<const std::uint8_t> bytes) {
  engine::WireReader in(bytes);
  std::size_t entries = 0;
  for (std::uint32_t tag = in.ReadTag(); tag != 0; tag = in.ReadTag()) {
    if (tag == wire::MakeTag(1, wire::WIRETYPE_LENGTH_DELIMITED)) ++entries;
    if (!in.SkipField(tag)) break;
  }
  return entries;
}

// ---- dispatch by key ----

template <class T>
std::string SerializeAs(const std::any& object, WireWriter& out) {
  const T* message = std::any_cast<T>(&object);
  if (!message) return std::string("unexpected subtype: expected exactly ") + kTypeName<T>;
  WriteMessage(out, *message);
  return {};
}

template <class T>
DataResult<std::any> DeserializeAs(std::any object, engine::WireReader& in) {
  T message;
  if (object.has_value()) {
    T* given = std::any_cast<T>(&object);
    if (!given)
      return {std::nullopt, std::string("unexpected subtype: expected exactly ") + kTypeName<T>};
    message = std::move(*given);
  }
  CheckedReader reader(in);
  if (!ReadMessage(reader, message)) return {std::nullopt, reader.error()};
  return {std::any(std::move(message)), {}};
}

using SerializeFn = std::string (*)(const std::any&, WireWriter&);
using DeserializeFn = DataResult<std::any> (*)(std::any, engine::WireReader&);

// The read and write routine of every key, indexed by key.
template <std::size_t... I>
constexpr std::array<SerializeFn, sizeof...(I)> Serializers(std::index_sequence<I...>) {
  return {&SerializeAs<std::tuple_element_t<I, KnownTypes>>...};
}
template <std::size_t... I>
constexpr std::array<DeserializeFn, sizeof...(I)> Deserializers(std::index_sequence<I...>) {
  return {&DeserializeAs<std::tuple_element_t<I, KnownTypes>>...};
}

bool IsListed(int key) {
  return key >= 0 && key < BrenvoDataSerializer::kKeyCount;
}

template <std::size_t... I>
int KeyOf(std::type_index type, std::index_sequence<I...>) {
  static const std::array<std::type_index, sizeof...(I)> types{
      std::type_index(typeid(std::tuple_element_t<I, KnownTypes>))...};
  for (std::size_t i = 0; i < types.size(); ++i)
    if (types[i] == type) return static_cast<int>(i);
  return -1;
}

constexpr auto kKeys = std::make_index_sequence<BrenvoDataSerializer::kKeyCount>();

}  // namespace

int BrenvoDataSerializer::GetKeyImpl(std::type_index type) {
  return KeyOf(type, kKeys);
}

std::string BrenvoDataSerializer::Serialize(int key, const std::any& object,
                                            WireWriter& writer) const {
  static constexpr auto routines = Serializers(kKeys);
  return IsListed(key) ? routines[static_cast<std::size_t>(key)](object, writer) : std::string();
}

DataResult<std::any> BrenvoDataSerializer::Deserialize(int key, std::any object,
                                                       engine::WireReader& reader) const {
  static constexpr auto routines = Deserializers(kKeys);
  if (!IsListed(key)) return {std::any{}, {}};
  return routines[static_cast<std::size_t>(key)](std::move(object), reader);
}

template <class T>
DataResult<T> BrenvoDataSerializer::DeserializeRoot(std::span<const std::uint8_t> bytes) const {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return {std::nullopt, "file too large"};
  T table;
  table.Para.Reserve(CountEntries(bytes));  // no growth, no moved records while reading
  engine::WireReader in(bytes);
  CheckedReader reader(in);
  if (!ReadMessage(reader, table)) return {std::nullopt, reader.error()};
  return {std::move(table), {}};
}

template <class T>
std::string BrenvoDataSerializer::SerializeRoot(const T& table) const {
  std::string bytes;
  {
    WireWriter out(bytes);
    WriteMessage(out, table);
  }
  return bytes;
}

template DataResult<GAME_CONSTANT> BrenvoDataSerializer::DeserializeRoot(
    std::span<const std::uint8_t>) const;
template DataResult<ITEMS> BrenvoDataSerializer::DeserializeRoot(
    std::span<const std::uint8_t>) const;
template DataResult<ITEMS_TYPE> BrenvoDataSerializer::DeserializeRoot(
    std::span<const std::uint8_t>) const;
template DataResult<LEVEL> BrenvoDataSerializer::DeserializeRoot(
    std::span<const std::uint8_t>) const;
template std::string BrenvoDataSerializer::SerializeRoot(const GAME_CONSTANT&) const;
template std::string BrenvoDataSerializer::SerializeRoot(const ITEMS&) const;
template std::string BrenvoDataSerializer::SerializeRoot(const ITEMS_TYPE&) const;
template std::string BrenvoDataSerializer::SerializeRoot(const LEVEL&) const;

}  // namespace game
