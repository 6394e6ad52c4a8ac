/*
 * Turns game tables, table entries and records into length-prefixed wire bytes and back. Callers
 * either pass a key, which indexes compile-time arrays of routines generated from KnownTypes, or
 * use the root functions, where the table type is fixed statically and no key is needed. Writing
 * visits a record's fields once to count bytes and again to emit them, because lengths precede
 * contents. Reading passes the message and its model to the routines of table_reader.h.
 */
#include "game/data/brenvo_data_serializer.h"

#include <array>
#include <climits>
#include <tuple>
#include <type_traits>

#include "game/data/table_fields.h"
#include "game/data/table_reader.h"

namespace game {
namespace {

namespace wire = engine::wire;
using engine::WireWriter;

// Position in this list is the type's key; the order is part of the file format's contract
// with older tools, so only ever append.
using KnownTypes =
    std::tuple<GAME_CONSTANT, GAME_CONSTANT_DATA, ITEMS, ITEMS_DATA, ITEMS_TYPE, ITEMS_TYPE_DATA,
               LEVEL, LEVEL_DATA, GAME_CONSTANT_ENTRY, ITEMS_ENTRY, ITEMS_TYPE_ENTRY, LEVEL_ENTRY>;
// Catches a type added without raising kKeyCount, or the reverse. It compares counts only, so a
// reordering of the list still compiles.
static_assert(std::tuple_size_v<KnownTypes> == BrenvoDataSerializer::kKeyCount);

template <class T>
struct IsEntry : std::false_type {};
template <class R>
struct IsEntry<TableEntry<R>> : std::true_type {};

// The dispatchers test this first, then IsEntry; whatever matches neither is handled as a plain
// record.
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
  // Each element carries its own tag: three floats in field 3 take 3 * (1 + 4) = 15 bytes. An
  // empty array leaves no trace in the output.
  void FloatArray(int f, const char* n, const std::vector<float>& v) {
    for (auto x : v) self().Float(f, n, x);
  }
  void TextArray(int f, const char* n, const std::vector<TableText>& v) {
    for (const auto& x : v) self().Text(f, n, x);
  }

 private:
  // Valid only while Visitor is the class deriving from this base. The sizing and writing visitors
  // share these loops, so both expand arrays identically.
  Visitor& self() { return static_cast<Visitor&>(*this); }
};

// Byte count of a record's body, so the enclosing entry can be length-prefixed up front.
struct SizeVisitor : ElementwiseArrays<SizeVisitor> {
  std::size_t size = 0;
  void Int32(int f, const char*, std::int32_t v) { size += wire::TagSize(f) + wire::Int32Size(v); }
  void Float(int f, const char*, float) { size += wire::TagSize(f) + 4; }
  // An absent text adds nothing, while a present but empty one still costs its tag and a zero
  // length. WriteVisitor::Text must make the same distinction, or the length prefixes would no
  // longer match the bytes.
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

// Writes the key as field 1 and the record as field 2, without the entry's own tag and length.
// recordSize must be exactly what WriteRecord emits, since it goes out before the record does.
template <class Record>
void WriteEntryBody(WireWriter& out, std::int32_t key, const std::optional<Record>& value,
                    std::size_t recordSize) {
  out.WriteInt32Field(1, key);
  // An entry without a value ends after its key. A value whose record is empty still gets a tag
  // and length 0, so the two cases differ on the wire.
  if (!value) return;
  out.WriteTag(wire::MakeTag(2, wire::WIRETYPE_LENGTH_DELIMITED));
  out.WriteVarint32(static_cast<std::uint32_t>(recordSize));
  WriteRecord(out, *value);
}

template <class Record>
void WriteEntry(WireWriter& out, std::int32_t key, const std::optional<Record>& value) {
  const std::size_t recordSize = value ? RecordSize(*value) : 0;
  // Counts the body only, not the entry's own tag and length. With key 5 and a 10-byte record: 1 +
  // 1 for the key, 1 + 1 + 10 for the record, so 14.
  const std::size_t entrySize = wire::TagSize(1) + wire::Int32Size(key) +
                                (value ? wire::LengthDelimitedSize(2, recordSize) : 0);
  out.WriteTag(wire::MakeTag(1, wire::WIRETYPE_LENGTH_DELIMITED));
  out.WriteVarint32(static_cast<std::uint32_t>(entrySize));
  WriteEntryBody(out, key, value, recordSize);
}

template <class T>
void WriteMessage(WireWriter& out, const T& message) {
  // A table becomes one field-1 entry per element of Para, in iteration order, and an empty table
  // becomes zero bytes. An entry serialized by itself gets only its body, without the framing it
  // has inside a table.
  if constexpr (Table<T>) {
    for (const auto& [key, value] : message.Para) WriteEntry(out, key, value);
  } else if constexpr (IsEntry<T>::value) {
    WriteEntryBody(out, message.key, message.value, message.value ? RecordSize(*message.value) : 0);
  } else {
    WriteRecord(out, message);
  }
}

// ---- reading (the routines and the types' models: game/data/table_reader.h) ----

template <class T>
engine::Status ReadMessage(engine::WireReader& in, T& message) {
  // The cases must classify types as WriteMessage does, so that each is read in the shape it was
  // written.
  if constexpr (Table<T>) {
    return ReadTableMessage(in, &message, kTableModel<T>);
  } else if constexpr (IsEntry<T>::value) {
    using Record = typename decltype(message.value)::value_type;
    return ReadEntryMessage(in, message.key, &message.value, kEntryModel<Record>);
  } else {
    return ReadRecordMessage(in, &message, kRecordModel<T>);
  }
}

// ---- dispatch by key ----

template <class T>
engine::Status SerializeAs(const std::any& object, WireWriter& out) {
  // The pointer form of any_cast gives null instead of throwing, so an empty object and one of
  // another type both end in the error below.
  const T* message = std::any_cast<T>(&object);
  if (!message) return engine::Fail(std::string("unexpected subtype: expected exactly ") + kTypeName<T>);
  WriteMessage(out, *message);
  return engine::Ok();
}

template <class T>
engine::Result<std::any> DeserializeAs(std::any object, engine::WireReader& in) {
  T message;
  // An empty object means starting from a default-constructed T. A given one must hold exactly T,
  // and is checked before any byte is read.
  if (object.has_value()) {
    T* given = std::any_cast<T>(&object);
    if (!given)
      return engine::Fail(std::string("unexpected subtype: expected exactly ") + kTypeName<T>);
    message = std::move(*given);
  }
  // On failure only the error is returned; the partly read message is dropped.
  if (engine::Status read = ReadMessage(in, message); !read) return engine::Fail(read.error());
  return std::any(std::move(message));
}

using SerializeFn = engine::Status (*)(const std::any&, WireWriter&);
using DeserializeFn = engine::Result<std::any> (*)(std::any, engine::WireReader&);

// The read and write routine of every key, indexed by key.
template <std::size_t... I>
constexpr std::array<SerializeFn, sizeof...(I)> Serializers(std::index_sequence<I...>) {
  // The expansion follows KnownTypes, so element k serves key k.
  return {&SerializeAs<std::tuple_element_t<I, KnownTypes>>...};
}
template <std::size_t... I>
constexpr std::array<DeserializeFn, sizeof...(I)> Deserializers(std::index_sequence<I...>) {
  return {&DeserializeAs<std::tuple_element_t<I, KnownTypes>>...};
}

bool IsListed(int key) {
  return key >= 0 && key < BrenvoDataSerializer::kKeyCount;
}

// Matches the exact type only, by linear search: ITEMS gives 2, and a class derived from it would
// give -1.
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

engine::Status BrenvoDataSerializer::Serialize(int key, const std::any& object,
                                               WireWriter& writer) const {
  static constexpr auto routines = Serializers(kKeys);
  // An unlisted key, including the -1 from GetKeyImpl, writes nothing and still reports success.
  return IsListed(key) ? routines[static_cast<std::size_t>(key)](object, writer) : engine::Ok();
}

engine::Result<std::any> BrenvoDataSerializer::Deserialize(int key, std::any object,
                                                       engine::WireReader& reader) const {
  static constexpr auto routines = Deserializers(kKeys);
  // An unlisted key succeeds with an empty any and discards the object passed in, so callers need
  // has_value() to tell this case apart.
  if (!IsListed(key)) return std::any{};
  return routines[static_cast<std::size_t>(key)](std::move(object), reader);
}

namespace {
// Replaces the table being read with the failure; out of line, so the read's own code stays
// small (taking the table down is much code for a path that never runs at start-up).
template <class T>
[[gnu::noinline, gnu::cold]] void FailRead(engine::Result<T>& result, std::string error) {
  result = engine::Fail(std::move(error));
}
}  // namespace

template <class T>
IF_START_UP_PATH engine::Result<T> BrenvoDataSerializer::DeserializeRoot(
    std::span<const std::uint8_t> bytes) const {
  // The table is read where it is returned, never moved: every path returns `result`.
  engine::Result<T> result(std::in_place);
  // Exactly INT_MAX bytes still pass; a larger input is refused before reading starts.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    FailRead(result, "file too large");
    return result;
  }
  // Reading fills the table inside result directly. A failure may come midway, so FailRead
  // replaces the whole table and the caller never receives a partial one.
  if (engine::Status read = ReadTableFile(bytes, &*result, kTableModel<T>); !read)
    FailRead(result, read.error());
  return result;
}

template <class T>
std::string BrenvoDataSerializer::SerializeRoot(const T& table) const {
  std::string bytes;
  {
    // The inner block destroys the writer, which refers to bytes, before the string is returned.
    WireWriter out(bytes);
    WriteMessage(out, table);
  }
  return bytes;
}

// The root templates are defined in this source file, so other sources can link only against the
// types instantiated here. A new table type needs its own pair of lines.
template engine::Result<GAME_CONSTANT> BrenvoDataSerializer::DeserializeRoot(
    std::span<const std::uint8_t>) const;
template engine::Result<ITEMS> BrenvoDataSerializer::DeserializeRoot(
    std::span<const std::uint8_t>) const;
template engine::Result<ITEMS_TYPE> BrenvoDataSerializer::DeserializeRoot(
    std::span<const std::uint8_t>) const;
template engine::Result<LEVEL> BrenvoDataSerializer::DeserializeRoot(
    std::span<const std::uint8_t>) const;
template std::string BrenvoDataSerializer::SerializeRoot(const GAME_CONSTANT&) const;
template std::string BrenvoDataSerializer::SerializeRoot(const ITEMS&) const;
template std::string BrenvoDataSerializer::SerializeRoot(const ITEMS_TYPE&) const;
template std::string BrenvoDataSerializer::SerializeRoot(const LEVEL&) const;

}  // namespace game
